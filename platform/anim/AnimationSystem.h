// The animation step (Late hook, after tweens): every enabled Animator moves on by the
// frame's game time and poses its parts, then every enabled SpriteResolver sets its part's
// sprite. Depends on the engine.
#pragma once

#include "platform/engine/System.h"

namespace zuno {

class AnimationSystem : public System {
public:
    void Late(Engine& engine) override;
};

}  // namespace zuno
