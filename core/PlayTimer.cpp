#include "core/PlayTimer.h"

#include <algorithm>
#include <cmath>

#include "core/ContentError.h"
#include "core/GrownUpSettings.h"
#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "core/TapToPlace.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Single.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace zuno {

namespace {
constexpr const char* kTitleScene = "Title";
constexpr float kSwayDegrees = 6;     // the small yawning Zuno sways this far either way
constexpr float kSwaySeconds = 3.6f;  // one sway there and back
}

void PlayTimer::Describe(Fields<PlayTimer>& f) {
    f.Field("overlay", &PlayTimer::overlay)
        .Field("yawningZuno", &PlayTimer::yawningZuno)
        .Field("windDown", &PlayTimer::windDown)
        .Field("yawnSound", &PlayTimer::yawnSound)
        .State("playedSeconds", &PlayTimer::playedSeconds)
        .State("isHeld", &PlayTimer::isHeld)
        .State("isBedtime", &PlayTimer::isBedtime)
        .State("isWindingDown", &PlayTimer::isWindingDown)
        .State("musicSoftening", &PlayTimer::musicSoftening);
}

void PlayTimer::OnCreate() {
    if (!ClaimProcessWide(instance_, this)) return;
    if (Node* o = overlay.Get()) o->SetActive(false);
    if (Node* w = windDown.Get()) w->SetActive(false);
}

void PlayTimer::OnUpdate() {
    EaseMusic();
    if (isWindingDown) {
        windDownAge_ += GetEngine().time.unscaledDeltaTime;
        Sway();
    }
    if (isHeld || isBedtime) return;
    const GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!settings || settings->Choices().playMinutes <= 0 || settings->Choices().asleep) {
        if (isWindingDown) EndWindDown();   // the timer was switched off meanwhile
        return;
    }
    const float limit = static_cast<float>(settings->Choices().playMinutes) * 60.0f;
    playedSeconds += GetEngine().time.unscaledDeltaTime;
    if (!isWindingDown && playedSeconds >= limit - kWindDownSeconds && playedSeconds < limit) StartWindDown();
    if (playedSeconds >= limit) StartSequence(BedtimeCo());
}

void PlayTimer::Restart() {
    playedSeconds = 0;
    EndWindDown();
    if (GrownUpSettings* settings = GrownUpSettings::Of(GetEngine()); settings && settings->Choices().moreTimeGiven) {
        GrownUpChoices c = settings->Choices();
        c.moreTimeGiven = false;   // a whole new period: the next bedtime may have five more minutes again
        settings->Change(c);
    }
}

void PlayTimer::GiveMore(float seconds) {
    const GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    const float limit = settings ? static_cast<float>(settings->Choices().playMinutes) * 60.0f : 0;
    playedSeconds = std::max(0.0f, limit - seconds);
    EndWindDown();
    Note("more");
}

void PlayTimer::StartWindDown() {
    isWindingDown = true;
    Note("soon");
    windDownAge_ = 0;
    if (Node* w = windDown.Get()) {
        w->SetActive(true);
        Sway();
    } else {
        ContentError(*this, "windDown is not set: the wind-down shows no yawn");
    }
}

void PlayTimer::Sway() {
    // He pops into the corner, then sways sleepily; moved here rather than by tweens, which a
    // scene change may end. He takes no press.
    Node* w = windDown.Get();
    if (!w) return;
    const float pop = EaseCurve(Ease::OutBack, std::min(1.0f, windDownAge_ / kPopSeconds));
    w->SetLocalScale({pop, pop, 1});
    // An endless sway: none with reduced motion.
    const float sway = Tweens::ReducedMotion() ? 0 : kSwayDegrees * std::sin(windDownAge_ * 6.2831853f / kSwaySeconds);
    w->SetLocalEuler({0, 0, sway});
}

void PlayTimer::EndWindDown() {
    isWindingDown = false;
    if (Node* w = windDown.Get()) {
        w->SetLocalScale({1, 1, 1});
        w->SetLocalEuler({0, 0, 0});
        w->SetActive(false);
    }
}

void PlayTimer::EaseMusic() {
    // The softening moves on a little each frame, so the music neither jumps nor clicks.
    const float target = isWindingDown ? kSoftMusic : 1.0f;
    if (musicSoftening == target) return;
    const float step = (1.0f - kSoftMusic) / kSoftenSeconds * GetEngine().time.unscaledDeltaTime;
    musicSoftening = musicSoftening < target ? std::min(target, musicSoftening + step) : std::max(target, musicSoftening - step);
    if (GrownUpSettings* settings = GrownUpSettings::Of(GetEngine())) settings->SoftenMusic(musicSoftening);
}

void PlayTimer::Note(const char* action) const {
    GetEngine().trace.Emit("bedtime", {{"action", action}, {"seconds", std::round(double{playedSeconds} * 1000) / 1000}});
}

Sequence PlayTimer::BedtimeCo() {
    isBedtime = true;
    Note("now");
    EndWindDown();   // the big yawn takes over from the small one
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
