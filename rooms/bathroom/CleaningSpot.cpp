#include "rooms/bathroom/CleaningSpot.h"

#include "core/ContentError.h"
#include "core/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/world/Camera.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"   // the kept field's type, for the scene loader

namespace zuno {

void CleaningSpot::Describe(Fields<CleaningSpot>& f) {
    f.Field("personnalHygieneManager", &CleaningSpot::personnalHygieneManager);
}

void CleaningSpot::ReportOnce(const char* what) const {
    if (reported_) return;
    reported_ = true;
    ContentError(*this, what);
}

const RubbingTool* CleaningSpot::Tool() const {
    const DragTool* tool = BathroomTool();
    if (!tool) ReportOnce("the spot's tool is not set (a DragSprite or a ToothBrush)");
    return tool;
}

// A converted distance is the world distance times the camera's units per pixel.
void CleaningSpot::OnCreate() {
    SetSpots({{SpotNode(), Threshold() / Camera::MainView(GetEngine()).UnitsPerPixel(), 0}});
}

void CleaningSpot::Rubbing(int, bool on) {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound) return;
    if (on) sound->PlaySfxLoop(RubSfx(), true);
    else sound->StopSfxLoop();
}

void CleaningSpot::ScaleThenFinish(const Ref<Image>& picture, float scale, float seconds, int i) {
    if (!picture) return Finished(i);   // the picture has gone: nothing to animate
    Tweens::Scale(picture->GetNode(), scale, seconds).SetOwner(*this).OnComplete([this, i] { Finished(i); });
}

}  // namespace zuno
