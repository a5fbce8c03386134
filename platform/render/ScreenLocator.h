// Where a node is on the logical screen, for the headless runner's targets: the centre of its
// UI rectangle, else of its 2D box collider, else of its world sprite, projected through the
// main camera. Visible means active in the hierarchy with that centre inside the
// 1920 x 1080 screen. Depends on the UI and world components and the camera.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

class Engine;
class Node;

// False (with the node's own position as `centre`, and not visible) when the node has none
// of the three; a runner reports such a node as having no place on the screen.
bool LocateOnScreen(Engine& engine, Node& node, Vec2& centre, bool& visible);

}  // namespace zuno
