// The one registration list of the app: which facilities an engine gets and which
// component classes scenes may name. Order matters only where a comment says so.
#include "app/common/App.h"
#include "core/CoreTypes.h"
#include "core/DragableSO.h"
#include "core/TapToPlace.h"
#include "house/HouseTypes.h"
#include "kit/Highlight.h"
#include "kit/KitTypes.h"
#include "kit/TapRubbing.h"
#include "title/TitleTypes.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticlePictures.h"
#include "platform/particles/Particles.h"
#include "platform/render/SpriteFolder.h"
#include "platform/screen/Drawing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CalmFade.h"
#include "platform/ui/Ui.h"
#include "platform/world/World.h"
#include "rooms/bathroom/BathroomTypes.h"
#include "rooms/dressing/DressingTypes.h"
#include "rooms/kitchen/KitchenTypes.h"
#include "rooms/study/StudyTypes.h"
#include "rooms/template/TemplateTypes.h"

namespace zuno::app {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterWorldTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
    RegisterParticleTypes();
    RegisterCoreTypes();
    RegisterKitTypes();
    RegisterTitleTypes();
    RegisterHouseTypes();
    // The rooms: one line each.
    RegisterTemplateTypes();
    RegisterStudyTypes();
    RegisterKitchenTypes();
    RegisterDressingTypes();
    RegisterBathroomTypes();
}

void InstallFacilities(Engine& engine, const Settings& settings, const std::string& content) {
    // The systems run in the order they are installed, within each step of the frame.
    InstallHighlight(engine);   // before the input system, which delivers its taps in the same frame
    InstallInput(engine);       // pointer events before the services polled in the same step
    InstallTapToPlace(engine);  // sees every press before the input system delivers it
    InstallTapRubbing(engine);  // after tap to place, whose watcher it asks first; after the input system
    InstallDrawing(engine);     // the draw list (the frame's last step) and the hit test of input
    Tweens::Install(engine);
    InstallCalmFade(engine);    // what a punch or shake shows with reduced motion
    // Sound: the headless clock advances the mixer; a device pulls it everywhere else.
    AudioSettings audio;
    audio.advanceWithClock = settings.headless;
    audio.recordFile = settings.recordFile;
    InstallAudio(engine, audio);
    InstallAnimation(engine);   // before the particles: effects follow animated parts
    InstallParticles(engine);
    InstallParticlePictures(engine);   // after the drawing and the particles, which it joins
    AddSpriteFolder(engine, content + "/art");
    AddClipFolder(engine, content + "/sounds");
    AddAnimatorFolder(engine, content + "/anim");
    AddSpriteLibraryFolder(engine, content + "/spritelib");
    AddItemFolder(engine, content + "/items");
}

}  // namespace zuno::app
