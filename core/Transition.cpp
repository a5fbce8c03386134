#include "core/Transition.h"

#include <memory>

#include "core/ContentError.h"
#include "core/TapToPlace.h"
#include "platform/scene/Single.h"
#include "platform/ui/UiTweens.h"

namespace zuno {

void Transition::Describe(Fields<Transition>& f) {
    f.Field("blocker", &Transition::blocker).Field("transitionImg", &Transition::transitionImg);
}

void Transition::OnCreate() { ClaimLatest(instance_, this); }

void Transition::TransitionIn(Callback onDone, float duration) {
    if (held_) return;   // the scene is being left: the navigator's curtain stays
    Slide(kCovering, kOffLeft, duration, /*openAfter*/ true, std::move(onDone));
}

void Transition::TransitionOut(Callback onDone, float duration) {
    if (held_) return;
    Slide(kOffRight, kCovering, duration, /*openAfter*/ false, std::move(onDone));
}

Tween Transition::Cover(Callback onDone, float duration) {
    if (transitionImg) Tweens::Kill(*transitionImg);
    EndAllStarted();   // the delayed stand-in of a curtain without its picture
    held_ = true;
    return Slide(kOffRight, kCovering, duration, /*openAfter*/ false, std::move(onDone));
}

void Transition::Uncover(Callback onDone, float duration) {
    held_ = false;
    TransitionIn(std::move(onDone), duration);
}

Tween Transition::Slide(float from, float to, float duration, bool openAfter, Callback onDone) {
    // The curtain takes over the screen: an item lifted by a tap goes back first.
    if (TapToPlace* taps = TapToPlace::Of(GetEngine())) taps->PutBack();
    if (blocker) blocker->SetActive(true);
    else ContentError(*this, "blocker is not set");

    // What runs when the slide ends; the callback sits behind a pointer so that it fits the
    // tween's small callback storage.
    auto finish = [blockerRef = blocker, openAfter, done = std::make_shared<Callback>(std::move(onDone))] {
        if (openAfter && blockerRef) blockerRef->SetActive(false);
        if (*done) (*done)();
    };
    if (!transitionImg) {
        // Without a picture the screen still changes on time, so the game goes on.
        ContentError(*this, "transitionImg is not set");
        return Tweens::DelayedCall(duration, finish).SetOwner(*this);
    }
    transitionImg->SetAnchoredPosition({from, 0});
    return Tweens::AnchorPosX(*transitionImg, to, duration).SetUnscaled().OnComplete(finish);
}

void OpenCurtain(const Component& caller, Callback onDone, float duration) {
    if (Transition* curtain = Transition::Instance.Get()) {
        curtain->TransitionIn(std::move(onDone), duration);
        return;
    }
    ContentError(caller, "no curtain (Transition) in the scene: it opens at once");
    if (onDone) onDone();
}

void CloseCurtain(const Component& caller, Callback onDone, float duration) {
    if (Transition* curtain = Transition::Instance.Get()) {
        curtain->TransitionOut(std::move(onDone), duration);
        return;
    }
    ContentError(caller, "no curtain (Transition) in the scene: it closes at once");
    if (onDone) onDone();
}

}  // namespace zuno
