// Where a node is on the logical screen, for the headless runner's targets: the centre of its
// UI rectangle, else of its 2D box collider, else of its world sprite, projected through the
// main camera; a node with none of these (an effect, an empty holder) is placed at its world
// position, projected. Visible means active in the hierarchy with that centre inside the
// 1920 x 1080 screen. The size is the bounding box on the screen of that rectangle, box or
// sprite (0 x 0 for a bare node). Depends on the UI and world components and the camera.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

class Engine;
class Node;

// False when the node has none of the three (its projected world position is then `centre`).
bool LocateOnScreen(Engine& engine, Node& node, Vec2& centre, bool& visible);
// The same, with its size on the screen in logical pixels.
bool LocateOnScreen(Engine& engine, Node& node, Vec2& centre, Vec2& size, bool& visible);

}  // namespace zuno
