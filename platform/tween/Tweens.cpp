/*
 * Forwards free-function calls to the tween system of the current engine, so callers need no
 * engine reference. Install registers that system, and the functions that start or kill tweens
 * look it up through Current on each call. Without a system, those that start something return an
 * empty handle and the rest do nothing or report zero or false.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace zuno::Tweens {

TweenSystem& Install(Engine& engine) {
    // A repeated call returns the system already provided, so the engine never gets a second one
    // from here.
    if (TweenSystem* s = engine.Service<TweenSystem>()) return *s;
    TweenSystem* s = engine.Own(std::make_unique<TweenSystem>(engine));
    engine.AddSystem(s);
    engine.Provide<TweenSystem>(s);
    return *s;
}

// The log belongs to the engine, so with no current engine the null comes back without an error
// line.
TweenSystem* Current() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (TweenSystem* s = e->Service<TweenSystem>()) return s;
    e->log.Error("tweens: this engine has no tween system; call Tweens::Install(engine) at start-up");
    return nullptr;
}

// No count travels with `values`, so the array must cover every channel of the property.
Tween ToValues(Object& target, const Property& property, const float* values, float duration) {
    TweenSystem* s = Current();
    return s ? Tween(s, s->To(target, property, values, duration)) : Tween();
}

Tween PunchValues(Object& target, const Property& property, const float* amount, float duration, int vibrato,
                  float elasticity) {
    TweenSystem* s = Current();
    return s ? Tween(s, s->Punch(target, property, amount, duration, vibrato, elasticity)) : Tween();
}

Tween ShakeValues(Object& target, const Property& property, const float* strength, float duration, int vibrato,
                  float randomness, bool fadeOut, ShakeMode mode) {
    TweenSystem* s = Current();
    return s ? Tween(s, s->Shake(target, property, strength, duration, vibrato, randomness, fadeOut, mode)) : Tween();
}

TweenChain Chain() {
    TweenSystem* s = Current();
    return s ? TweenChain(Tween(s, s->NewChain())) : TweenChain();
}

Tween DelayedCall(float seconds, InlineCallback callback) {
    TweenSystem* s = Current();
    return s ? Tween(s, s->DelayedCall(seconds, std::move(callback))) : Tween();
}

// Asks the engine directly instead of through Current, which would log an error when there is no
// system.
bool ReducedMotion() {
    const Engine* e = Engine::Current();
    const TweenSystem* s = e ? e->Service<TweenSystem>() : nullptr;
    return s && s->ReducedMotion();
}

int Kill(const Object& target) {
    TweenSystem* s = Current();
    return s ? s->Kill(target) : 0;
}

void KillAll() {
    if (TweenSystem* s = Current()) s->KillAll();
}

}  // namespace zuno::Tweens
