// One dish of the dish-washing game with its foam spots (hidden until scrubbed). While the
// pad moves, every hidden spot whose centre lies strictly within 2 world units of the pad's
// centre shows, with one scrub sound each; when the last spot shows, the game hears
// BubbleDone, once. A spot counts as shown while its node is active in the hierarchy.
// Depends on the scene graph.
#pragma once

#include <vector>

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class WashDishGameManager;

class Washable : public Component {
public:
    // Set in the scene.
    Ref<Node> bubbleParent;                      // holds the spots; no step uses it
    std::vector<Ref<Node>> cookingWashBubbles;   // the foam spots, each a node with its picture

    // Kept at run time.
    int totalBubbles = 0;                        // the number of spots, taken by Setup
    int totalCleanStats = 0;                     // spots shown so far
    float bubblePopRequireDistance = 2;          // world units: a spot shows when the pad is closer
    Ref<WashDishGameManager> manager;            // the game, given by Setup

    void Setup(WashDishGameManager* game);
    // The pad's centre (world x, y) has moved to padPos.
    void WashingPadMove(Vec2 padPos);
    // Hides every spot.
    void RemoveBubbles();

    static void Describe(Fields<Washable>& f);
};

}  // namespace zuno
