#include "platform/world/CameraFollower.h"

#include "platform/engine/Engine.h"

namespace zuno {

void CameraFollower::FollowMainCamera(Engine& engine) {
    for (Component* c : engine.LiveComponents())
        if (auto* follower = dynamic_cast<CameraFollower*>(c))
            if (follower->IsEnabled()) follower->FollowCamera();
}

}  // namespace zuno
