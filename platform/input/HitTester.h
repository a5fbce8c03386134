// What the input system asks of the layer that knows what is drawn: the node that a press
// at a screen point lands on. The drawing layer provides it as an engine service
// (InstallDrawing), so that what is drawn on top is what takes a press. Depends on math.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

class Engine;
class Node;

class HitTester {
public:
    virtual ~HitTester() = default;
    // The node hit at a point in logical pixels, or nullptr.
    virtual Node* HitAt(Engine& engine, Vec2 screen) = 0;
};

}  // namespace zuno
