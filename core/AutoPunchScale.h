// Makes a picture bounce now and then to invite a tap: after startDelay, a punch of the
// node's local scale by punchVector (vibrato 5, elasticity 1: it swings around its scale and
// ends where it began), then another every loopDelay, for as long as the node is on. With
// useRandomTime each wait is stretched by a uniform random 0..randomTime. Every enabling
// starts again from the start delay; disabling stops the waits (a bounce under way finishes).
// With reduced motion there is no bounce at all (the waits and their random draws go on, so
// the game's random numbers are the same). Dumps show the node's scale x as `scale`.
// Depends on the timed sequences, the tween library and the engine's random numbers.
#pragma once

#include "core/NodeScale.h"
#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace zuno {

class AutoPunchScale : public Component {
public:
    static constexpr int kVibrato = 5;          // swings of one bounce
    static constexpr float kElasticity = 1;     // 0..1: how far a swing passes the resting scale

    float startDelay = 0;                       // seconds before the first bounce
    Vec2 punchVector{0, 0};                     // local scale x and y: the size of a bounce
    float punchDuration = 0.5f;                 // seconds of one bounce
    float loopDelay = 1;                        // seconds between the starts of two bounces
    bool useRandomTime = true;                  // stretch each wait by a random amount
    float randomTime = 0.5f;                    // seconds: the largest stretch
    NodeScale scale;                            // run time: the node's local scale x, for dumps

    static void Describe(Fields<AutoPunchScale>& f);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The bounce loop, for components that start it on other terms (a start switch).
    Sequence PlayAnimation();

private:
    float Stretched(float seconds);             // seconds, or a random time up to seconds + randomTime
};

}  // namespace zuno
