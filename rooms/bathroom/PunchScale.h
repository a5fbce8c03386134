// A pulse that invites a tap (the bathroom's toilet and basin): the bounce of AutoPunchScale
// (after startDelay a punch of the local scale by punchVector, then one every loopDelay, the
// waits stretched at random with useRandomTime), with a start switch: it starts each time
// the node is enabled only if `play` is set, and on CallAnimation(). Every start runs a loop
// of its own; one OffAnimation() ends them all (a bounce under way finishes). Switching the
// node off ends the loops too. Depends on AutoPunchScale.
#pragma once

#include "core/AutoPunchScale.h"

namespace zuno {

class PunchScale : public AutoPunchScale {
public:
    bool play = false;                          // start bouncing each time the node is enabled

    void CallAnimation() { StartSequence(PlayAnimation()); }
    void OffAnimation() { StopAllSequences(); }

    static void Describe(Fields<PunchScale>& f) { f.Field("play", &PunchScale::play).Base<AutoPunchScale>(); }

protected:
    void OnEnable() override {
        if (play) CallAnimation();
    }
    void OnDisable() override {}
};

}  // namespace zuno
