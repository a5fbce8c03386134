/*
 * Runs an endless coroutine that waits, punches the node's scale and waits again, started on
 * enabling and stopped on disabling.
 */
#include "core/AutoPunchScale.h"

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace zuno {

void AutoPunchScale::Describe(Fields<AutoPunchScale>& f) {
    f.Field("startDelay", &AutoPunchScale::startDelay)
        .Field("punchVector", &AutoPunchScale::punchVector)
        .Field("punchDuration", &AutoPunchScale::punchDuration)
        .Field("loopDelay", &AutoPunchScale::loopDelay)
        .Field("useRandomTime", &AutoPunchScale::useRandomTime)
        .Field("randomTime", &AutoPunchScale::randomTime)
        .State("scale", &AutoPunchScale::scale);
}

void AutoPunchScale::OnCreate() { scale.node.Reset(NodePtr()); }

void AutoPunchScale::OnEnable() { StartSequence(PlayAnimation()); }

// Ends the endless loop, so the next enabling does not leave two running side by side.
void AutoPunchScale::OnDisable() { StopAllSequences(); }

// With 1 s and a randomTime of 0.5 the result lies between 1 and 1.5 s.
float AutoPunchScale::Stretched(float seconds) {
    return useRandomTime ? GetEngine().random.Range(seconds, seconds + randomTime) : seconds;
}

Sequence AutoPunchScale::PlayAnimation() {
    co_await Wait(Stretched(startDelay));
    for (;;) {
        // An endless invitation: with reduced motion not even a calm fade stands in for it.
        if (!Tweens::ReducedMotion())
            Tweens::PunchScale(GetNode(), {punchVector.x, punchVector.y, 0}, punchDuration, kVibrato, kElasticity);
        // The punch is not awaited, so this wait overlaps it: a 0.5 s punch and a 1 s wait leave
        // 0.5 s of rest.
        co_await Wait(Stretched(loopDelay));
    }
}

}  // namespace zuno
