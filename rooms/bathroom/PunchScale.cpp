/*
 * Runs an endless punch of the node's scale. Enabling the node starts the loop when play is set;
 * it waits startDelay, punches, then waits loopDelay before each further punch.
 */
#include "rooms/bathroom/PunchScale.h"

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace zuno {

void PunchScale::Describe(Fields<PunchScale>& f) {
    f.Field("play", &PunchScale::play)
        .Field("startDelay", &PunchScale::startDelay)
        .Field("punchVector", &PunchScale::punchVector)
        .Field("punchDuration", &PunchScale::punchDuration)
        .Field("loopDelay", &PunchScale::loopDelay)
        .Field("useRandomTime", &PunchScale::useRandomTime)
        .Field("randomTime", &PunchScale::randomTime);
}

void PunchScale::OnEnable() {
    if (play) CallAnimation();
}

// Drawn anew for each wait: with seconds 2 and randomTime 0.5 the wait falls between 2 and 2.5.
float PunchScale::Stretched(float seconds) {
    return useRandomTime ? GetEngine().random.Range(seconds, seconds + randomTime) : seconds;
}

Sequence PunchScale::PlayAnimation() {
    co_await Wait(Stretched(startDelay));
    for (;;) {
        Tweens::PunchScale(GetNode(), {punchVector.x, punchVector.y, 0}, punchDuration, kVibrato, kElasticity);
        co_await Wait(Stretched(loopDelay));
    }
}

}  // namespace zuno
