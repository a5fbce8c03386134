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

void Transition::OnCreate() {
    ClaimLatest(instance_, this);
    if (Image* picture = Picture()) restAlpha_ = picture->Alpha();
}

Image* Transition::Picture() const { return transitionImg ? transitionImg->GetNode().Get<Image>() : nullptr; }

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
    if (Image* picture = Picture()) Tweens::Kill(*picture);   // a crossfade still running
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
    Image* picture = Picture();
    if (picture && Tweens::ReducedMotion()) {
        const bool standing = transitionImg->AnchoredX() == kCovering && picture->Alpha() > 0;
        transitionImg->SetAnchoredPosition({kCovering, 0});
        if (!openAfter) {
            if (!standing) picture->SetAlpha(0);
            return Tweens::Fade(*picture, restAlpha_, duration).SetUnscaled().SetOwner(*this).OnComplete(finish);
        }
        // Faded out of the way, it goes off to the left at its own alpha, where a slide leaves it.
        picture->SetAlpha(restAlpha_);
        return Tweens::Fade(*picture, 0, duration).SetUnscaled().SetOwner(*this).OnComplete([this, finish] {
            if (UIRect* rect = transitionImg.Get()) rect->SetAnchoredPosition({kOffLeft, 0});
            if (Image* p = Picture()) p->SetAlpha(restAlpha_);
            finish();
        });
    }
    if (picture) picture->SetAlpha(restAlpha_);   // a crossfade cut short leaves it part faded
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
