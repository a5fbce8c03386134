// One dish of the dish-washing game with its foam spots (hidden until scrubbed): the spots
// of the room kit's rubbing piece (kit/RubbingSpots.h), rubbed by the pad that the game
// gives the dish when it has arrived. Every hidden spot whose centre comes strictly within
// 2 world units of the moving pad's centre shows and raises `spotCleaned` (the game's scrub
// sound), once; with the last one the dish raises `allClean` (the game's BubbleDone), once.
// Setup starts the dish afresh: every spot hidden and not counted, no pad.
// Depends on the rubbing piece and the pad.
#pragma once

#include <vector>

#include "kit/RubbingSpots.h"
#include "platform/content/Fields.h"

namespace zuno {

class DishWashingPad;
class WashDishGameManager;

class Washable : public RubbingSpots {
public:
    // Set in the scene.
    Ref<Node> bubbleParent;                      // holds the spots; no step uses it
    std::vector<Ref<Node>> cookingWashBubbles;   // the foam spots, each a node with its picture

    // Kept at run time.
    int totalBubbles = 0;                        // the number of spots, taken by Setup
    int totalCleanStats = 0;                     // spots shown so far
    float bubblePopRequireDistance = 2;          // world units: a spot shows when the pad is closer
    Ref<WashDishGameManager> manager;            // the game, given by Setup: its record, not followed

    void Setup(WashDishGameManager* game);
    // From now on `pad` scrubs the dish (nullptr: nothing does).
    void ScrubWith(DishWashingPad* pad);
    // Scrubs the dish once with the moving pad's centre at padPos (world x, y), as a frame
    // of scrubbing does with the pad where it is.
    void WashingPadMove(Vec2 padPos);
    // Hides every spot.
    void RemoveBubbles();

    const RubbingTool* Tool() const override;

    static void Describe(Fields<Washable>& f);

protected:
    void Cleaned(int i) override;

private:
    Ref<DishWashingPad> pad_;
};

}  // namespace zuno
