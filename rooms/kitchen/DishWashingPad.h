// The scrubbing pad of the dish-washing game: a drag-and-drop item that only follows the
// finger. Each move tells the dish it scrubs where the pad's centre is; a drag's begin and
// end do nothing (no rest place, no drop test, no return: the pad stays where it is let go).
// The game switches its catching of pointer input and gives it its dish. Tap to place
// leaves it alone: scrubbing needs the finger held and moved.
// Depends on the drag-and-drop item and the dish.
#pragma once

#include "core/DragableUI.h"
#include "rooms/kitchen/Washable.h"

namespace zuno {

class DishWashingPad : public DragableUI {
public:
    // Kept at run time.
    Ref<Washable> washable;                      // the dish the pad scrubs

    void SetWashable(Washable* dish) { washable.Reset(dish); }

    void OnDragBegin(const PointerData& e) override;
    void OnDrag(const PointerData& e) override;
    void OnDragEnd(const PointerData& e) override;
    // The pad is rubbed over the dish with the finger held, so taps never lift it.
    bool PlacedByTaps() const override { return false; }

    static void Describe(Fields<DishWashingPad>& f);

private:
    bool reportedNoDish_ = false;                // the missing dish is written once
};

}  // namespace zuno
