// The scrubbing pad of the dish-washing game: a drag-and-drop item that only follows the
// finger, and the rubbing tool (kit/RubbingTool.h) of the dish it is given: it rubs in a
// frame in which a drag moved it, at its centre. A drag's begin and end do nothing (no rest
// place, no drop test, no return: the pad stays where it is let go). The game switches its
// catching of pointer input and gives it its dish (and the dish its pad). Tap to place
// leaves it alone: scrubbing needs the finger held and moved.
// Depends on the drag-and-drop item, the rubbing tool and the dish.
#pragma once

#include "core/DragableUI.h"
#include "kit/RubbingTool.h"
#include "rooms/kitchen/Washable.h"

namespace zuno {

class DishWashingPad : public DragableUI, public RubbingTool {
public:
    // Kept at run time.
    Ref<Washable> washable;                      // the dish the pad scrubs

    void SetWashable(Washable* dish) { washable.Reset(dish); }

    void OnDragBegin(const PointerData& e) override;
    void OnDrag(const PointerData& e) override;
    void OnDragEnd(const PointerData& e) override;
    // The pad is rubbed over the dish with the finger held, so taps never lift it.
    bool PlacedByTaps() const override { return false; }

    bool Moving() const override;
    Vec2 Place() const override { return GetNode().Position().xy(); }

    static void Describe(Fields<DishWashingPad>& f);

private:
    int movedFrame_ = -1;                        // the frame of the last drag
    bool reportedNoDish_ = false;                // the missing dish is written once
};

}  // namespace zuno
