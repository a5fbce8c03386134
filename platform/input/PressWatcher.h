// What sees every press before the input system delivers it: a facility above the input
// layer (tap to place) provides one as an engine service. The watcher is asked once per
// press, after the polling state is set and before the hit test; when it answers true the
// press is its own, and no press, release, click or drag event of that press reaches any
// node. Depends on math.
#pragma once

#include "platform/math/Math.h"

namespace zuno {

class Engine;

class PressWatcher {
public:
    virtual ~PressWatcher() = default;
    // A press at a point in logical pixels is about to be delivered; true keeps it from every handler.
    virtual bool BeforePress(Engine& engine, Vec2 screen) = 0;
};

}  // namespace zuno
