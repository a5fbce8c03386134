// A pulse that invites a tap (the bathroom's toilet and basin): after startDelay, a punch of
// the node's local scale by punchVector (vibrato 5, elasticity 1: it swings around its scale
// and ends where it began), then another every loopDelay; with useRandomTime each wait is
// stretched by a uniform random 0..randomTime. It starts each time the node is enabled if
// `play` is set, and on CallAnimation(); every start runs a loop of its own, and one
// OffAnimation() ends them all (a bounce under way finishes). Switching the node off ends
// the loops too. Depends on the timed sequences, the tweens and the engine's random numbers.
#pragma once

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace zuno {

class PunchScale : public Component {
public:
    static constexpr int kVibrato = 5;          // swings of one bounce
    static constexpr float kElasticity = 1;     // 0..1: how far a swing passes the resting scale

    bool play = false;                          // start bouncing each time the node is enabled
    float startDelay = 0;                       // seconds before the first bounce
    Vec2 punchVector{0, 0};                     // local scale x and y: the size of a bounce
    float punchDuration = 0.5f;                 // seconds of one bounce
    float loopDelay = 1;                        // seconds between the starts of two bounces
    bool useRandomTime = true;                  // stretch each wait by a random amount
    float randomTime = 0.5f;                    // seconds: the largest stretch

    void CallAnimation() { StartSequence(PlayAnimation()); }
    void OffAnimation() { StopAllSequences(); }

    static void Describe(Fields<PunchScale>& f);

protected:
    void OnEnable() override;

private:
    Sequence PlayAnimation();
    float Stretched(float seconds);             // seconds, or a random time up to seconds + randomTime
};

}  // namespace zuno
