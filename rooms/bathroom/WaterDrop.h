// A water drop on the hands after the rinse: WaterDropOn() grows it to half its size over
// 1 s; the first touch of the moving towel (within one world unit) dries it: it shrinks to
// nothing over 0.5 s and then raises `spotCleaned` (the flow's CleanedWater). It is never
// dried twice. Depends on CleaningSpot, DragSprite, the UI image and the tweens.
#pragma once

#include "platform/ui/Image.h"
#include "rooms/bathroom/CleaningSpot.h"
#include "rooms/bathroom/DragSprite.h"

namespace zuno {

class WaterDrop : public CleaningSpot {
public:
    static constexpr float kReach = 0.01f;      // converted units: one world unit
    static constexpr float kShownScale = 0.5f;
    static constexpr float kShowSeconds = 1;
    static constexpr float kDrySeconds = 0.5f;

    // Set in the scene.
    std::shared_ptr<AudioClip> cleanWaterSfx;   // the drying sound
    Ref<DragSprite> Towel;                      // its own node is the tool's position
    Ref<Image> waterDrop;                       // its node is the spot's position and is scaled

    // Kept at run time.
    bool cleaned = false;                       // the drop has been dried

    void WaterDropOn();

    static void Describe(Fields<WaterDrop>& f);

protected:
    const DragTool* BathroomTool() const override { return Towel.Get(); }
    Node* SpotNode() const override { return waterDrop ? waterDrop->NodePtr() : nullptr; }
    float Threshold() const override { return kReach; }
    const std::shared_ptr<AudioClip>& RubSfx() const override { return cleanWaterSfx; }
    void Cleaned(int i) override;
};

}  // namespace zuno
