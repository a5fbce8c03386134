// A drag-and-drop item: a UI image that follows the finger while dragged, is accepted when
// it is let go within sqrt(squareDropDistance) world units of its target (x and y only), and
// otherwise snaps back to where that drag began. An accepted item switches its node off if
// asked to, then runs its one drop callback, and stays where it fell, catching no pointer
// input, until its owner calls ResetDrag. The rest place (originPos) is an anchored position
// in the parent's rectangle; dragging and the drop test work in world positions, with the
// dragged item at world z 90.
// Subclasses (the dish-washing pad) override the handlers, in slot order: drag begin, drag,
// drag end, then ResetDrag; OnDrag is the "follow the pointer" step they may call.
// With the grown-ups' tap to place on, a tap on the item lifts it and the next press drops
// it there through the same handlers (TapToPlace.h); a subclass that is rubbed rather than
// dropped says no to PlacedByTaps.
// Depends on the UI image and rectangle, the pointer events and polling, and the camera.
#pragma once

#include <memory>

#include "core/Callback.h"
#include "platform/content/Fields.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/world/Camera.h"

namespace zuno {

class DragableUI : public Component,
                   public DragBeginHandler,
                   public DragHandler,
                   public DragEndHandler,
                   public ClickHandler {
public:
    static constexpr float kDragZ = 90;         // world units: where a dragged item is placed

    float squareDropDistance = 50;              // world units squared: the largest accepted distance²

    // Sets the sprite of the item's image (fetching the image first if the item is not created yet).
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Where the item must be dropped; an empty target makes every drop snap back.
    void SetTarget(Node* target);
    Node* Target() const { return dropTarget.Get(); }
    void SetDisableWhenDrop(bool disable);
    // The one drop callback, replacing the one set before.
    void DropEventRegisterListener(Callback listener);
    // Stores the rectangle's current anchored position as the rest place.
    void SetOrigin();

    void OnDragBegin(const PointerData& e) override;
    void OnDrag(const PointerData& e) override;
    void OnDragEnd(const PointerData& e) override;
    // Back to the rest place, catching pointer input again, at the created size.
    virtual void ResetDrag();
    // A tap on the item: lifted for tap to place when that is on.
    void OnPointerClick(const PointerData& e) override;
    // Whether tap to place may lift this item (it is dropped on a target, not rubbed).
    virtual bool PlacedByTaps() const { return true; }
    // Whether the last drag end was an accepted drop.
    bool LastDropAccepted() const { return dropAccepted_; }

    static void Describe(Fields<DragableUI>& f);

protected:
    void OnCreate() override;
    void OnDisable() override;   // a lifted item goes back to rest
    // Fetches the image and rectangle if they are still empty; false (with an error line) if the node lacks them.
    bool HasParts();

    Vec3 originPos;                             // canvas pixels (z = 0): where ResetDrag puts the item
    Ref<UIRect> rectTransform;                  // the item's own rectangle
    Vec2 originSize;                            // canvas pixels: the size ResetDrag restores (isOverrideSize)
    Ref<Image> img;                             // the item's own image
    Ref<Camera> cam;                            // turns the pointer's screen position into the world
    Ref<Node> dropTarget;                       // where the item must be dropped; may be empty
    bool disableWhenDrop = false;               // switch the node off when a drop is accepted
    bool isOverrideSize = false;                // another size while dragged
    Vec2 overrideSize;                          // canvas pixels: the size while dragged
    Callback onDropToTargetEvent;               // run when a drop is accepted; may be empty
    bool dropAccepted_ = false;                 // the last drag end was accepted
};

}  // namespace zuno
