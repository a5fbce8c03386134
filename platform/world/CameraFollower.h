// A component whose place follows the main camera (a camera-space canvas). A camera that
// comes or goes makes every live follower follow again; so do the input and draw steps of a
// frame, before they look at the screen. Depends on the scene core.
#pragma once

#include "platform/scene/Component.h"

namespace zuno {

class Engine;

class CameraFollower : public Component {
public:
    // Takes up its place in front of the main camera (or the default view without one).
    virtual void FollowCamera() = 0;
    // FollowCamera for every live follower of the engine.
    static void FollowMainCamera(Engine& engine);
};

}  // namespace zuno
