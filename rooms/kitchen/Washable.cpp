/*
 * Turns the pad's movement over a dish into foam spots and tells the game when the dish is done.
 * Setup has to come first: it takes the spot count that bounds both loops and hides the spots,
 * from which WashingPadMove then brings out the ones in reach.
 */
#include "rooms/kitchen/Washable.h"

#include <cmath>

#include "rooms/kitchen/WashDishGameManager.h"

namespace zuno {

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
    RemoveBubbles();
}

void Washable::RemoveBubbles() {
    for (int i = 0; i < totalBubbles && i < static_cast<int>(cookingWashBubbles.size()); ++i)
        if (Node* spot = cookingWashBubbles[static_cast<std::size_t>(i)].Get()) spot->SetActive(false);
}

void Washable::WashingPadMove(Vec2 padPos) {
    for (int i = 0; i < totalBubbles && i < static_cast<int>(cookingWashBubbles.size()); ++i) {
        Node* spot = cookingWashBubbles[static_cast<std::size_t>(i)].Get();
        // A spot already showing is passed over, which keeps it from raising the count twice.
        if (!spot || spot->ActiveInHierarchy()) continue;
        const Vec2 d = spot->Position().xy() - padPos;
        // With the distance at 2, an offset of (1, 1) gives about 1.41 and shows the spot; (2, 0)
        // gives 2 and leaves it hidden.
        if (std::sqrt(d.x * d.x + d.y * d.y) >= bubblePopRequireDistance) continue;
        if (WashDishGameManager* game = manager.Get()) game->PlayScrubSound();
        spot->SetActive(true);
        ++totalCleanStats;
        if (totalCleanStats == totalBubbles) {
            if (WashDishGameManager* game = manager.Get()) game->BubbleDone();
        }
    }
}

}  // namespace zuno
