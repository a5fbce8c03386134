/*
 * Stamps the current frame number on every drag, and Moving compares that stamp with the running
 * frame.
 */
#include "rooms/kitchen/DishWashingPad.h"

#include "core/ContentError.h"
#include "platform/engine/Engine.h"

namespace zuno {

void DishWashingPad::Describe(Fields<DishWashingPad>& f) {
    f.Base<DragableUI>().State("washable", &DishWashingPad::washable);
}

void DishWashingPad::OnDragBegin(const PointerData&) {}

void DishWashingPad::OnDrag(const PointerData& e) {
    DragableUI::OnDrag(e);
    movedFrame_ = GetEngine().time.frameCount;
    if (!washable && !reportedNoDish_) {
        reportedNoDish_ = true;
        ContentError(*this, "the pad has no dish to scrub (it catches input before a dish has arrived)");
    }
}

void DishWashingPad::OnDragEnd(const PointerData&) {}

// A drag in frame 120 makes this true until frame 121 begins; a finger held still therefore rubs
// nothing.
bool DishWashingPad::Moving() const { return movedFrame_ == GetEngine().time.frameCount; }

}  // namespace zuno
