#include "platform/particles/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/particles/ParticleEffect.h"

namespace zuno {

namespace {
// By index: an effect that switches its node off runs handlers that may create components.
template <class F> void ForEachEnabled(Engine& engine, F f) {
    const auto& live = engine.LiveComponents();
    for (std::size_t i = 0; i < live.size(); ++i)
        if (auto* e = KindOf<ParticleEffect>(live[i]))
            if (e->IsEnabled() && !e->GetNode().DestroyPending()) f(*e);
}
}  // namespace

void ParticleSystem::Late(Engine& engine) {
    const float dt = engine.time.deltaTime;
    ForEachEnabled(engine, [dt](ParticleEffect& e) { e.Step(dt); });
    // Second pass: an effect finishes only once the effects below it have stepped too.
    ForEachEnabled(engine, [](ParticleEffect& e) { e.FinishIfDone(); });
}

}  // namespace zuno
