// What a rubbing tool tells the spots it rubs (RubbingSpots.h): whether it rubs in this
// frame and where it is, in world units. A room's tool component implements it (the
// bathroom's soap, towel and brushes, the kitchen's sponge); the spots ask once a frame.
// Tools are found by kind like any component (`node.GetInParents<RubbingTool>()`), so a
// helper that plays rubbing by taps can tell which tool a tap landed on.
// Depends on math.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

class RubbingTool {
public:
    // Whether the tool rubs in this frame: a tool held still over a spot cleans nothing.
    virtual bool Moving() const = 0;
    // Where it rubs: world x, y.
    virtual Vec2 Place() const = 0;

protected:
    ~RubbingTool() = default;
};

}  // namespace zuno
