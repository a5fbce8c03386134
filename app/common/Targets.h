// Resolving the runner's targets: "X,Y", "@Type", "@Type#k", "@Type.field", "@Type.field[i]",
// "#Type.Method", "#Type.Method(arg)" and "/Root/Child/Node".
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/math/Math.h"

namespace zuno::app {

struct Target {
    bool isPoint = false;        // "X,Y"
    Vec2 point;                  // logical screen pixels
    Node* node = nullptr;        // the node named, when not a point
    Component* component = nullptr;   // "@Type" forms: the component itself
};

// The centre of a node on the logical screen and whether it can be seen there.
using Locator = std::function<bool(Node& node, Vec2& centre, bool& visible)>;

// Finds what a target names now; false with an error text when it names nothing.
bool ResolveTarget(Engine& engine, const std::string& text, Target& out, std::string& error);

}  // namespace zuno::app
