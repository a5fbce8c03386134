#include "platform/particles/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/particles/ParticleEffect.h"

namespace zuno {

void ParticleSystem::Late(Engine& engine) {
    const float dt = engine.time.deltaTime;
    engine.ForEachEnabled<ParticleEffect>([dt](ParticleEffect& e) { e.Step(dt); });
    // Second pass: an effect finishes only once the effects below it have stepped too.
    engine.ForEachEnabled<ParticleEffect>([](ParticleEffect& e) { e.FinishIfDone(); });
}

}  // namespace zuno
