// What a press at a screen point lands on: the picture drawn on top there that takes
// pointer input. UI pictures that catch input come first (the top canvas first, later
// siblings over earlier ones), then world nodes with a switched-on 2D box collider (by
// their draw order, the top first). The first one found wins, with or without a handler:
// a full-screen picture that catches input (a curtain's blocker) stops everything under it.
// A press outside the 1920 x 1080 safe frame (on the scene around it that a wider or taller
// screen shows) lands on nothing: what a child touches is inside the frame on every screen.
// Depends on the scene, the UI and the world components.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

class Engine;
class Node;

// The node hit at a point in logical pixels, or nullptr.
Node* HitTest(Engine& engine, Vec2 screen);

}  // namespace zuno
