/*
 * Moves a UI picture with the pointer and decides at the end of the drag whether it landed on its
 * target. OnDragBegin stores the origin and changes size and input catching, OnDrag follows the
 * pointer, and OnDragEnd either accepts the drop or calls ResetDrag, which undoes those changes.
 * Plain taps go to TapToPlace, which may hold the item as lifted and is told when a reset ends
 * that.
 */
#include "core/DragableUI.h"

#include "core/ContentError.h"
#include "core/TapToPlace.h"
#include "platform/input/InputSystem.h"

namespace zuno {

void DragableUI::Describe(Fields<DragableUI>& f) {
    f.State("originPos", &DragableUI::originPos)
        .State("rectTransform", &DragableUI::rectTransform)
        .State("originSize", &DragableUI::originSize)
        .State("img", &DragableUI::img)
        .State("cam", &DragableUI::cam)
        .State("dropTarget", &DragableUI::dropTarget)
        .State("disableWhenDrop", &DragableUI::disableWhenDrop)
        .Field("isOverrideSize", &DragableUI::isOverrideSize)
        .Field("overrideSize", &DragableUI::overrideSize)
        .Field("squareDropDistance", &DragableUI::squareDropDistance)
        .State("onDropToTargetEvent", &DragableUI::onDropToTargetEvent);
}

void DragableUI::OnCreate() {
    img = GetNode().Get<Image>();
    rectTransform = GetNode().Get<UIRect>();
    cam = Camera::Main();
    if (isOverrideSize && rectTransform) originSize = rectTransform->Size();
}

// Only an item that TapToPlace holds as lifted is put back here; otherwise disabling leaves
// position, size and input catching as they are.
void DragableUI::OnDisable() {
    if (TapToPlace* taps = TapToPlace::Of(GetEngine()); taps && taps->Lifted() == this) ResetDrag();
}

// Looks again for parts not yet found, so methods also work before OnCreate has run. On false the
// error is already logged and the caller just stops.
bool DragableUI::HasParts() {
    if (!img) img = GetNode().Get<Image>();
    if (!rectTransform) rectTransform = GetNode().Get<UIRect>();
    if (img && rectTransform) return true;
    ContentError(*this, "the node needs an Image and a UIRect");
    return false;
}

void DragableUI::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (HasParts()) img->SetSprite(std::move(sprite));
}

void DragableUI::SetTarget(Node* target) { dropTarget.Reset(target); }

void DragableUI::SetDisableWhenDrop(bool disable) { disableWhenDrop = disable; }

void DragableUI::DropEventRegisterListener(Callback listener) { onDropToTargetEvent = std::move(listener); }

void DragableUI::SetOrigin() {
    if (!HasParts()) return;
    const Vec2 p = rectTransform->AnchoredPosition();
    originPos = {p.x, p.y, 0};
}

void DragableUI::OnDragBegin(const PointerData&) {
    if (!HasParts()) return;
    SetOrigin();   // a miss returns to where this drag began
    // Lets the pointer reach what lies under the dragged picture. ResetDrag turns catching on
    // again; an accepted drop does not.
    img->SetCatchesInput(false);
    if (isOverrideSize) rectTransform->SetSize(overrideSize);
}

void DragableUI::OnDrag(const PointerData&) {
    if (!cam) cam = Camera::Main();   // none may have been live when the item was created
    if (!cam) {
        ContentError(*this, "no camera to place the dragged item");
        return;
    }
    const Vec2 screen = PointerPosition();   // the primary pointer, not the event's own position
    const Vec3 world = cam->ScreenToWorld({screen.x, screen.y, 0});
    GetNode().SetPosition({world.x, world.y, kDragZ});
}

void DragableUI::OnDragEnd(const PointerData&) {
    dropAccepted_ = false;
    if (dropTarget) {
        const Vec3 target = dropTarget->Position();
        const Vec3 self = GetNode().Position();
        const float dx = target.x - self.x;
        const float dy = target.y - self.y;
        // Both sides are squared, which saves a root: with squareDropDistance 4 the reach is 2
        // world units, so offsets (1, 1) give 2 and land, while (2, 1) give 5 and miss. Depth is
        // left out because dragging forces z to kDragZ.
        if (dx * dx + dy * dy <= squareDropDistance) {
            dropAccepted_ = true;
            // The node goes off before the callback, so a listener finds it already inactive.
            if (disableWhenDrop) GetNode().SetActive(false);
            // A copy: the callback may register another one while it runs.
            if (Callback onDrop = onDropToTargetEvent) onDrop();
            return;
        }
    }
    ResetDrag();
}

void DragableUI::OnPointerClick(const PointerData& e) {
    if (e.dragging) return;
    if (TapToPlace* taps = TapToPlace::Of(GetEngine())) taps->Tapped(*this, e);
}

void DragableUI::ResetDrag() {
    // Comes before the parts check so that TapToPlace lets go of the item even when the node lacks
    // its parts.
    if (TapToPlace* taps = TapToPlace::Of(GetEngine())) taps->Forget(*this);
    if (!HasParts()) return;
    rectTransform->SetAnchoredPosition({originPos.x, originPos.y});
    img->SetCatchesInput(true);
    // The created size exists only once the item has been created; before that it never changed.
    if (isOverrideSize && IsCreated()) rectTransform->SetSize(originSize);
}

}  // namespace zuno
