/*
 * Places the enabled followers again. The loop goes by index and rereads the size, so it holds no
 * iterators into the engine's list.
 */
#include "platform/world/CameraFollower.h"

#include "platform/engine/Engine.h"

namespace zuno {

void CameraFollower::FollowMainCamera(Engine& engine) {
    const std::vector<Component*>& live = engine.LiveOfKind<CameraFollower>();
    for (std::size_t i = 0; i < live.size(); ++i)
        if (auto* follower = KindOf<CameraFollower>(live[i]))
            if (follower->IsEnabled()) follower->FollowCamera();
}

}  // namespace zuno
