// What a child could touch on the screen now, found from the live scene and nothing else:
// pictures of the UI that catch input, with (first) or without a pointer handler above them,
// and switched-on 2D colliders of world pictures (tap targets and dragged things poll the
// pointer over those). Each comes with its centre on the screen and whether a press there
// reaches it or something on top (a curtain's blocker) takes it. Used by the monkey and the
// keyboard and switch highlight; knows no room, no scene and no component of the game.
// Depends on the engine's pictures, hit test and screen locator.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace zuno {

class Engine;
class Node;

struct Touchable {
    std::string key;           // the path of the picture's (or collider's) node, stable across frames
    Vec2 at;                   // its centre, logical screen pixels
    Vec2 size;                 // its size on the screen, logical pixels
    Node* node = nullptr;      // the picture's (or collider's) node: valid until the scene changes
    bool handled = false;      // a pointer handler sits on it or above it (or it is a collider)
    bool drags = false;        // a drag handler does (or it is a collider: it may be dragged by polling)
    bool reachable = false;    // a press at `at` lands on it now
    bool ui = false;           // a UI picture (not a world collider)
};

// Everything touchable that is on the screen now: colliders first, then the UI bottom to top.
std::vector<Touchable> FindTouchables(Engine& engine);
// The centres of every picture on the screen now (places to drop a dragged thing on).
std::vector<Vec2> PictureCentres(Engine& engine);

}  // namespace zuno
