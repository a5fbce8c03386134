// A dirt spot on the teeth: while the brush's node is within `detectRange` (converted units,
// 0.01 = one world unit) and that brush moves, the dirt fades by one unit of alpha per
// second of game time; in the first frame of brushing that finds its alpha below 0.05 it is
// clean and raises `spotCleaned` (the flow's CleanDirty(phase)), once, and keeps that last
// faint alpha. Brushing need not be continuous. The brush is the drag tool on the
// `toothBrush` node (or the nearest above it), so the spot cleans under the brush that
// moves over it whatever order the tools were created in.
// Depends on CleaningSpot, the drag tools and the UI image.
#pragma once

#include "platform/ui/Image.h"
#include "rooms/bathroom/CleaningSpot.h"

namespace zuno {

class Dirty : public CleaningSpot {
public:
    static constexpr float kCleanAlpha = 0.05f;  // below this the spot is clean

    // Set in the scene.
    std::shared_ptr<AudioClip> sfx;             // the brushing sound
    int phase = 0;                              // the brushing phase, 2 or 3, passed on in the report
    Ref<Image> dirty;                           // the dirt picture, whose alpha fades
    Ref<Node> toothBrush;                       // the brush's node: the tool's position
    float detectRange = 0;                      // converted units: the largest distance that cleans

    // Kept at run time.
    bool cleaned = false;                       // the spot is clean

    static void Describe(Fields<Dirty>& f);

protected:
    const DragTool* BathroomTool() const override { return toothBrush ? toothBrush->GetInParents<DragTool>() : nullptr; }
    Node* SpotNode() const override { return dirty ? dirty->NodePtr() : nullptr; }
    float Threshold() const override { return detectRange; }
    const std::shared_ptr<AudioClip>& RubSfx() const override { return sfx; }
    bool Contact(int i, float dt) override;
    void Cleaned(int i) override;
};

}  // namespace zuno
