#include "core/PlayTimer.h"

#include "core/ContentError.h"
#include "core/GrownUpSettings.h"
#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "core/TapToPlace.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Single.h"
#include "platform/tween/Tweens.h"

namespace zuno {

namespace {
constexpr const char* kTitleScene = "Title";
}

void PlayTimer::Describe(Fields<PlayTimer>& f) {
    f.Field("overlay", &PlayTimer::overlay)
        .Field("yawningZuno", &PlayTimer::yawningZuno)
        .Field("yawnSound", &PlayTimer::yawnSound)
        .State("playedSeconds", &PlayTimer::playedSeconds)
        .State("isHeld", &PlayTimer::isHeld)
        .State("isBedtime", &PlayTimer::isBedtime);
}

void PlayTimer::OnCreate() {
    if (!ClaimProcessWide(instance_, this)) return;
    if (Node* o = overlay.Get()) o->SetActive(false);
}

void PlayTimer::OnUpdate() {
    if (isHeld || isBedtime) return;
    const GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!settings || settings->Choices().playMinutes <= 0 || settings->Choices().asleep) return;
    playedSeconds += GetEngine().time.unscaledDeltaTime;
    if (playedSeconds >= settings->Choices().playMinutes * 60.0f) StartSequence(BedtimeCo());
}

Sequence PlayTimer::BedtimeCo() {
    isBedtime = true;
    if (GrownUpSettings* settings = GrownUpSettings::Of(GetEngine())) {
        GrownUpChoices c = settings->Choices();
        c.asleep = true;
        settings->Change(c);
    }
    if (TapToPlace* taps = TapToPlace::Of(GetEngine())) taps->PutBack();
    if (Node* o = overlay.Get()) o->SetActive(true);
    else ContentError(*this, "overlay is not set: Zuno falls asleep without a yawn");
    if (Node* face = yawningZuno.Get()) Tweens::Scale(*face, Vec3{0, 0, 0}, kPopSeconds).From().SetEase(Ease::OutBack).SetOwner(*this);
    if (SoundManager* sound = SoundManager::instance.Get()) {
        if (yawnSound) sound->PlaySFX(yawnSound, 1.0f);
        sound->FadeOutBGM(kMusicFadeSeconds);
    }
    co_await WaitRealtime(kYawnSeconds);

    // Whatever else was leaving its scene, the title is where the navigator goes now.
    Overrule(*this, kTitleScene, kCurtainSeconds);
    co_await WaitUntil([this] { return AtTitle(); });
    co_await NextFrame();   // the title is in: it shows him asleep
    co_await NextFrame();
    if (Node* o = overlay.Get()) o->SetActive(false);
    playedSeconds = 0;
    isBedtime = false;
}

bool PlayTimer::AtTitle() const {
    const Navigator* nav = Navigator::instance.Get();
    const Scene* scene = GetEngine().CurrentScene();
    return (!nav || !nav->Busy()) && scene && scene->Name() == kTitleScene;
}

}  // namespace zuno
