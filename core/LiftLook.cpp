/*
 * Runs two tweens on a lifted node, one on its scale and one on its rotation, and notes both rest
 * values beforehand so that ending the look can write them back.
 */
#include "core/LiftLook.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"

namespace zuno {

void LiftLook::Start(Node& n, const Component& owner) {
    // Comes before the rest values are read, or a node lifted twice would take its grown, tilted
    // state for its rest.
    End();
    node_.Reset(&n);
    restScale_ = n.LocalScale();
    restEuler_ = n.LocalEuler();
    grow_ = Tweens::Scale(n, restScale_ * kLiftScale, kGrowSeconds).SetEase(Ease::OutBack).SetOwner(owner);
    // With reduced motion the wiggle holds still at its start: upright, so not tilted first.
    if (!Tweens::ReducedMotion()) n.SetLocalEuler(restEuler_ - Vec3{0, 0, kWiggleDegrees});
    // From 8 degrees below rest, 16 more end 8 above it.
    wiggle_ = Tweens::Rotate(n, n.Euler() + Vec3{0, 0, 2 * kWiggleDegrees}, kWiggleSeconds)
                  .SetLoops(-1, LoopType::BackAndForth)
                  .SetOwner(owner);
}

void LiftLook::End() {
    // Both tweens stop before the rest values are written, or they could move the node again.
    grow_.Kill();
    wiggle_.Kill();
    if (Node* n = node_.Get()) {
        n->SetLocalScale(restScale_);
        n->SetLocalEuler(restEuler_);
    }
    node_.Reset();
}

}  // namespace zuno
