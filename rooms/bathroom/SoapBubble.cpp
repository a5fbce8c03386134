/*
 * Scales the bubble up as its cleaning step, tells the flow once it is full grown, and shrinks it
 * later on request.
 */
#include "rooms/bathroom/SoapBubble.h"

#include "platform/tween/Tweens.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"

namespace zuno {

void SoapBubble::Describe(Fields<SoapBubble>& f) {
    f.Base<CleaningSpot>()
        .Field("soapSFX", &SoapBubble::soapSFX)
        .Field("soap", &SoapBubble::soap)
        .Field("Bubble", &SoapBubble::Bubble)
        .Field("time", &SoapBubble::time)
        .State("bubbleing", &SoapBubble::bubbleing);
}

void SoapBubble::CleaningStep() {
    // Set before the tween starts: Done() reads it, so the bubble counts as made while it still
    // grows.
    bubbleing = true;
    Tweens::Scale(Bubble->GetNode(), kGrownScale, kGrowSeconds).SetOwner(*this).OnComplete([this] {
        if (PersonnalHygieneManager* flow = Flow()) flow->SoapBubbleOn();
    });
}

void SoapBubble::SoapBubbleOff() {
    Tweens::DelayedCall(time, [this] {
        // Bubble is tested when the delay ends, not when the call is made.
        if (Bubble) Tweens::Scale(Bubble->GetNode(), 0.0f, kShrinkSeconds).SetOwner(*this);
        else ReportOnce("Bubble is not set: nothing to shrink");
    }).SetOwner(*this);
}

}  // namespace zuno
