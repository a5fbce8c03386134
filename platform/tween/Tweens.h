// The tween library as component code uses it: free functions on the current engine's tween
// system, each returning a handle with chainable options.
//
//   Tweens::MoveX(node, 4.0f, 2.0f).SetEase(Ease::OutQuint).OnComplete([this] { Arrived(); });
//   Tweens::Scale(button, Vec3{0.9f, 0.9f, 0}, 1.0f).SetLoops(-1, LoopType::BackAndForth);
//   Tweens::Scale(bg, Vec3{8, 8, 0}, 2.0f).From();          // from 8x back to its own scale
//   Tweens::DelayedCall(1.0f, [this] { NextStep(); });      // unscaled seconds
//   co_await Tweens::MoveX(cam, 12.0f, 1.5f);               // inside a timed sequence
//   Tweens::Kill(node);  Tweens::KillAll();                 // no completion callbacks run
//
// Tweens::Install(engine) adds the system to an engine (once, at start-up). Without it every
// call writes an error line and returns an empty handle, which does nothing.
// Facilities add their own properties (see Property.h) and a one-line function beside
// these, e.g. Tweens::Fade(WorldSprite&, ...) in SpriteTweens.h.
// Depends on the engine, the scene graph and the tween system.
#pragma once

#include "platform/scene/Node.h"
#include "platform/tween/NodeProperties.h"
#include "platform/tween/Tween.h"

namespace zuno {
class Engine;
}

namespace zuno::Tweens {

TweenSystem& Install(Engine& engine);   // idempotent; the engine owns the system
TweenSystem* Current();                 // the current engine's system; null (and an error line) if none

// Any property of a target, to a value over `duration` seconds, with the default ease.
Tween ToValues(Object& target, const Property& property, const float* values, float duration);
template <class T> Tween To(T& target, const PropertyOf<T>& p, float value, float duration) {
    return ToValues(target, p.property, &value, duration);
}
template <class T> Tween To(T& target, const PropertyOf<T>& p, Vec2 value, float duration) {
    const float v[2] = {value.x, value.y};
    return ToValues(target, p.property, v, duration);
}
template <class T> Tween To(T& target, const PropertyOf<T>& p, Vec3 value, float duration) {
    const float v[3] = {value.x, value.y, value.z};
    return ToValues(target, p.property, v, duration);
}

// Node transform.
inline Tween Move(Node& node, Vec3 position, float duration) { return To(node, kNodePosition, position, duration); }
inline Tween MoveX(Node& node, float x, float duration) { return To(node, kNodePositionX, x, duration); }
inline Tween MoveY(Node& node, float y, float duration) { return To(node, kNodePositionY, y, duration); }
inline Tween MoveZ(Node& node, float z, float duration) { return To(node, kNodePositionZ, z, duration); }
inline Tween Scale(Node& node, Vec3 scale, float duration) { return To(node, kNodeScale, scale, duration); }
inline Tween Scale(Node& node, float uniform, float duration) {
    return To(node, kNodeScale, Vec3{uniform, uniform, uniform}, duration);
}
inline Tween ScaleX(Node& node, float x, float duration) { return To(node, kNodeScaleX, x, duration); }
// World rotation to Euler angles in degrees, each axis turning the shorter way.
inline Tween Rotate(Node& node, Vec3 euler, float duration) { return To(node, kNodeRotation, euler, duration); }

// Punch: the property is pushed by `amount` and swings back `vibrato` times with falling
// amplitude; elasticity 0..1 is how far it swings past its resting value. It ends exactly
// where it began. Linear time unless given an ease.
Tween PunchValues(Object& target, const Property& property, const float* amount, float duration, int vibrato,
                  float elasticity);
template <class T>
Tween Punch(T& target, const PropertyOf<T>& p, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1) {
    const float v[4] = {amount.x, amount.y, amount.z, 0};
    return PunchValues(target, p.property, v, duration, vibrato, elasticity);
}
inline Tween PunchScale(Node& node, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1) {
    return Punch(node, kNodeScale, amount, duration, vibrato, elasticity);
}

// Shake: `vibrato` random kicks of up to `strength` per axis, then back to rest exactly.
// Randomness in degrees (0..180, see ShakeMode); fadeOut shrinks the kicks over time.
Tween ShakeValues(Object& target, const Property& property, const float* strength, float duration, int vibrato,
                  float randomness, bool fadeOut, ShakeMode mode);
template <class T>
Tween Shake(T& target, const PropertyOf<T>& p, float duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut, ShakeMode mode) {
    const float v[4] = {strength.x, strength.y, strength.z, 0};
    return ShakeValues(target, p.property, v, duration, vibrato, randomness, fadeOut, mode);
}
inline Tween ShakeRotation(Node& node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true, ShakeMode mode = ShakeMode::Full) {
    return Shake(node, kNodeRotation, duration, strength, vibrato, randomness, fadeOut, mode);
}
// A single strength shakes the 2D rotation (about z) by up to that many degrees.
inline Tween ShakeRotation(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true, ShakeMode mode = ShakeMode::Full) {
    return ShakeRotation(node, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut, mode);
}
inline Tween ShakeScale(Node& node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true, ShakeMode mode = ShakeMode::Full) {
    return Shake(node, kNodeScale, duration, strength, vibrato, randomness, fadeOut, mode);
}
// A single strength shakes every axis of the scale by up to that much.
inline Tween ShakeScale(Node& node, float duration, float strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true, ShakeMode mode = ShakeMode::Full) {
    return ShakeScale(node, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut, mode);
}

// Dip: a one-channel property (an alpha) falls smoothly to (1 - depth) of its value and comes
// back over `duration`, whatever else sets it meanwhile (TweenSystem::Dip).
template <class T> Tween Dip(T& target, const PropertyOf<T>& p, float depth, float duration) {
    TweenSystem* s = Current();
    return s ? Tween(s, s->Dip(target, p.property, depth, duration)) : Tween();
}

// Whether the current engine's tweens run with reduced motion (false without an engine or
// tween system, quietly): components whose motion is their own ask it.
bool ReducedMotion();

// A chain of tweens, intervals and callbacks, run one after another.
TweenChain Chain();
// A callback after `seconds` of unscaled time.
Tween DelayedCall(float seconds, InlineCallback callback);

// Ends tweens without completing them: no completion callback runs.
int Kill(const Object& target);   // the target's tweens and the chains that hold them
void KillAll();                   // every tween, chain and delayed call

}  // namespace zuno::Tweens
