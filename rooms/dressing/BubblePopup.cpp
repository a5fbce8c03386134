/*
 * Sets the preview picture and fades the preview and the bubble's pieces to one common alpha.
 * Showing and hiding both go through FadeAll(), which reports an empty reference and carries on
 * with the rest.
 */
#include "rooms/dressing/BubblePopup.h"

#include <string>

#include "core/ContentError.h"
#include "platform/tween/SpriteTweens.h"

namespace zuno {

void BubblePopup::Describe(Fields<BubblePopup>& f) {
    f.Field("bubbleSr", &BubblePopup::bubbleSr).Field("previewSr", &BubblePopup::previewSr);
}

void BubblePopup::ShowBubble(std::shared_ptr<Sprite> previewSprite) {
    // A null sprite is no error: the preview keeps its picture and the fade runs all the same.
    if (previewSprite) {
        if (WorldSprite* preview = previewSr.Get()) preview->sprite = std::move(previewSprite);
        else ContentError(*this, "previewSr is not set: the preview picture cannot be shown");
    }
    FadeAll(1, kShowSeconds);
}

void BubblePopup::HideBubble(float duration) { FadeAll(0, duration); }

void BubblePopup::FadeAll(float alpha, float duration) {
    if (!Fade(previewSr.Get(), alpha, duration)) ContentError(*this, "previewSr is empty");
    for (std::size_t i = 0; i < bubbleSr.size(); ++i)
        if (!Fade(bubbleSr[i].Get(), alpha, duration)) ContentError(*this, "bubbleSr[" + std::to_string(i) + "] is empty");
}

bool BubblePopup::Fade(WorldSprite* s, float alpha, float duration) {
    if (!s) return false;
    Tweens::Kill(*s);   // a hide stops a show still running, and the other way round
    // A duration of 0 or less sets the alpha directly, so HideBubble(0) has taken effect when it
    // returns.
    if (duration <= 0) s->SetAlpha(alpha);
    else Tweens::Fade(*s, alpha, duration).SetOwner(*this);
    return true;
}

}  // namespace zuno
