/*
 * Passes a press on as a signal and then plays the opening animation, while the collider decides
 * whether the tap can be pressed.
 */
#include "rooms/kitchen/WaterTap.h"

#include "core/ContentError.h"
#include "rooms/kitchen/WashDishGameManager.h"   // the kept field's type, for the scene loader

namespace zuno {

void WaterTap::Describe(Fields<WaterTap>& f) {
    f.Field("washDishGameManager", &WaterTap::washDishGameManager)
        .Field("boxCollider", &WaterTap::boxCollider)
        .State("anim", &WaterTap::anim)
        .State("waterTapOpen", &WaterTap::waterTapOpen);
}

// Without an animator on the node, anim stays empty and a press only raises the signal.
void WaterTap::OnCreate() { anim.Reset(GetNode().Get<Animator>()); }

void WaterTap::SetRaycastTarget(bool on) {
    if (BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(on);
    else ContentError(*this, "boxCollider is not set: the tap cannot be switched");
}

void WaterTap::OnPointerPress(const PointerData&) {
    pressed.Emit();
    if (Animator* a = anim.Get()) a->Play(waterTapOpen);
}

}  // namespace zuno
