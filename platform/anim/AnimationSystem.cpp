/*
 * Steps the enabled animators by the frame's delta time in one pass, then resolves library sprites
 * in a second, so the resolver's write comes last.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SpriteResolver.h"
#include "platform/engine/Engine.h"

namespace zuno {

void AnimationSystem::Late(Engine& engine) {
    const float dt = engine.time.deltaTime;
    engine.ForEachEnabled<Animator>([dt](Animator& a) { a.Step(dt); });
    engine.ForEachEnabled<SpriteResolver>([](SpriteResolver& r) { r.Resolve(); });
}

}  // namespace zuno
