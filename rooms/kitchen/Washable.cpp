/*
 * Ties the foam nodes of a dish to the rubbing base. Setup hands the base one spot per node, Tool
 * names the pad that rubs them, and Cleaned shows and counts a spot. Setup drops the pad, so
 * ScrubWith has to come after it.
 */
#include "rooms/kitchen/Washable.h"

#include "rooms/kitchen/DishWashingPad.h"
#include "rooms/kitchen/WashDishGameManager.h"

namespace zuno {

namespace {

// The pad's centre at one place, moving.
class PadAt final : public RubbingTool {
public:
    explicit PadAt(Vec2 at) : at_(at) {}
    bool Moving() const override { return true; }
    Vec2 Place() const override { return at_; }

private:
    Vec2 at_;
};

}  // namespace

void Washable::Describe(Fields<Washable>& f) {
    f.Field("bubbleParent", &Washable::bubbleParent)
        .Field("cookingWashBubbles", &Washable::cookingWashBubbles)
        .State("totalBubbles", &Washable::totalBubbles)
        .State("totalCleanStats", &Washable::totalCleanStats)
        .State("bubblePopRequireDistance", &Washable::bubblePopRequireDistance)
        .State("manager", &Washable::manager);
}

void Washable::Setup(WashDishGameManager* game) {
    manager.Reset(game);
    totalBubbles = static_cast<int>(cookingWashBubbles.size());
    totalCleanStats = 0;
    std::vector<Spot> spots;
    // Keeps the order of cookingWashBubbles, since Cleaned uses the spot's number as an index into
    // that list.
    for (const Ref<Node>& spot : cookingWashBubbles) spots.push_back({spot, bubblePopRequireDistance, 0});
    SetSpots(std::move(spots));
    pad_.Reset();
    // Needs totalBubbles set above, as it limits the loop; at 0 no spot would be hidden.
    RemoveBubbles();
}

void Washable::ScrubWith(DishWashingPad* pad) { pad_.Reset(pad); }

const RubbingTool* Washable::Tool() const { return pad_.Get(); }

// Leaves totalCleanStats alone, so a rinsed dish still counts as scrubbed.
void Washable::RemoveBubbles() {
    for (int i = 0; i < totalBubbles && i < static_cast<int>(cookingWashBubbles.size()); ++i)
        if (Node* spot = cookingWashBubbles[static_cast<std::size_t>(i)].Get()) spot->SetActive(false);
}

void Washable::WashingPadMove(Vec2 padPos) {
    const PadAt pad(padPos);
    RubWith(&pad, 0);
}

void Washable::Cleaned(int i) {
    const auto index = static_cast<std::size_t>(i);
    // A negative i turns into a huge unsigned index and fails this same test.
    if (Node* spot = index < cookingWashBubbles.size() ? cookingWashBubbles[index].Get() : nullptr) spot->SetActive(true);
    ++totalCleanStats;
    // Comes last, so whatever it sets off finds the spot shown and counted.
    Finished(i);
}

}  // namespace zuno
