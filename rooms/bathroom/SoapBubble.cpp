/*
 * Grows a bubble once it is made and shrinks it away later, both through tweens owned by the
 * bubble itself.
 */
#include "rooms/bathroom/SoapBubble.h"

#include "platform/tween/Tweens.h"

namespace zuno {

void SoapBubble::Describe(Fields<SoapBubble>& f) {
    f.Base<CleaningSpot>()
        .Field("soapSFX", &SoapBubble::soapSFX)
        .Field("soap", &SoapBubble::soap)
        .Field("Bubble", &SoapBubble::Bubble)
        .Field("time", &SoapBubble::time)
        .State("bubbleing", &SoapBubble::bubbleing);
}

void SoapBubble::Cleaned(int i) {
    bubbleing = true;
    ScaleThenFinish(Bubble, kGrownScale, kGrowSeconds, i);
}

// Bubble is looked up when the delay ends, so a picture missing by then is reported instead of
// shrunk.
void SoapBubble::SoapBubbleOff() {
    Tweens::DelayedCall(time, [this] {
        if (Bubble) Tweens::Scale(Bubble->GetNode(), 0.0f, kShrinkSeconds).SetOwner(*this);
        else ReportOnce("Bubble is not set: nothing to shrink");
    }).SetOwner(*this);
}

}  // namespace zuno
