// The particle step (Late hook): every enabled ParticleEffect moves on by the frame's game
// time, in creation order. Depends on the engine.
#pragma once

#include "platform/engine/System.h"

namespace zuno {

class ParticleSystem : public System {
public:
    void Late(Engine& engine) override;
};

}  // namespace zuno
