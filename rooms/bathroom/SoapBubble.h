// A soap bubble on the hands: made at the first touch of the moving soap (within one world
// unit of its picture), it grows to twice its size over 0.5 s and then raises `spotCleaned`
// (the flow's SoapBubbleOn); it is never made twice. SoapBubbleOff() shrinks it away `time`
// seconds later. Depends on CleaningSpot, DragSprite, the UI image and the tweens.
#pragma once

#include "platform/ui/Image.h"
#include "rooms/bathroom/CleaningSpot.h"
#include "rooms/bathroom/DragSprite.h"

namespace zuno {

class SoapBubble : public CleaningSpot {
public:
    static constexpr float kReach = 0.01f;      // converted units: one world unit
    static constexpr float kGrownScale = 2;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kShrinkSeconds = 1;

    // Set in the scene.
    std::shared_ptr<AudioClip> soapSFX;         // the rubbing sound
    Ref<DragSprite> soap;                       // its own node is the tool's position
    Ref<Image> Bubble;                          // its node is the spot's position and is scaled
    float time = 0;                             // seconds from SoapBubbleOff() until it shrinks

    // Kept at run time.
    bool bubbleing = false;                     // the bubble has been made

    void SoapBubbleOff();

    static void Describe(Fields<SoapBubble>& f);

protected:
    const DragTool* BathroomTool() const override { return soap.Get(); }
    Node* SpotNode() const override { return Bubble ? Bubble->NodePtr() : nullptr; }
    float Threshold() const override { return kReach; }
    const std::shared_ptr<AudioClip>& RubSfx() const override { return soapSFX; }
    void Cleaned(int i) override;
};

}  // namespace zuno
