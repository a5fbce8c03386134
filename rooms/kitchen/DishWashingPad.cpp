/*
 * Moves the pad with the finger and then tells the dish where the pad's centre is, so the dish
 * works from the new position, not the one before the move.
 */
#include "rooms/kitchen/DishWashingPad.h"

#include "core/ContentError.h"

namespace zuno {

void DishWashingPad::Describe(Fields<DishWashingPad>& f) {
    f.Base<DragableUI>().State("washable", &DishWashingPad::washable);
}

void DishWashingPad::OnDragBegin(const PointerData&) {}

void DishWashingPad::OnDrag(const PointerData& e) {
    DragableUI::OnDrag(e);
    if (Washable* dish = washable.Get()) {
        dish->WashingPadMove(GetNode().Position().xy());
    } else if (!reportedNoDish_) {
        // A long drag without a dish writes one line, not one per move.
        reportedNoDish_ = true;
        ContentError(*this, "the pad has no dish to scrub (it catches input before a dish has arrived)");
    }
}

void DishWashingPad::OnDragEnd(const PointerData&) {}

}  // namespace zuno
