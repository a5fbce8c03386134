/*
 * Fades an image in and resets it through two chained tweens, the second started by the completion
 * of the first. Without an image, Fade() logs an error and starts nothing.
 */
#include "rooms/bathroom/FadePanel.h"

#include "core/ContentError.h"
#include "platform/scene/Single.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace zuno {

void FadePanel::Describe(Fields<FadePanel>& f) {
    f.Field("fadeImage", &FadePanel::fadeImage).Method("Fade", &FadePanel::Fade);
}

void FadePanel::OnCreate() { ClaimIfNoneLive(instance_, this); }

void FadePanel::Fade() {
    Image* image = fadeImage.Get();
    if (!image) {
        ContentError(*this, "fadeImage is not set: nothing to fade");
        return;
    }
    image->GetNode().SetActive(true);
    Tweens::Fade(*image, 1.0f, kFadeSeconds).SetEase(Ease::Linear).SetOwner(*this).OnComplete([this] {
        // The reference is read again, since the image may have gone during the one-second fade.
        if (Image* img = fadeImage.Get()) {
            Tweens::Fade(*img, 0.0f, kFadeSeconds).SetEase(Ease::Linear).SetOwner(*this);
            img->GetNode().SetActive(false);
        }
    });
}

}  // namespace zuno
