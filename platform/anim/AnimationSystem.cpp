#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SpriteResolver.h"
#include "platform/engine/Engine.h"

namespace zuno {

namespace {
// Runs `f` on every enabled component of kind T, in creation order. Indexes are re-read each
// time: a handler run by `f` may create components.
template <class T, class F> void ForEachEnabled(Engine& engine, F f) {
    const auto& live = engine.LiveComponents();
    for (std::size_t i = 0; i < live.size(); ++i)
        if (auto* c = KindOf<T>(live[i]))
            if (c->IsEnabled() && !c->GetNode().DestroyPending()) f(*c);
}
}  // namespace

void AnimationSystem::Late(Engine& engine) {
    const float dt = engine.time.deltaTime;
    ForEachEnabled<Animator>(engine, [dt](Animator& a) { a.Step(dt); });
    ForEachEnabled<SpriteResolver>(engine, [](SpriteResolver& r) { r.Resolve(); });
}

}  // namespace zuno
