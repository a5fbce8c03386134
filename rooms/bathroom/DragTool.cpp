/*
 * Moves a tool's node with the finger and keeps `dragging` up to date for the cleaning spots.
 * Press and drag events set the flag, while a sequence started by the press compares positions
 * over time and clears it. Release puts the node back and ends that sequence.
 */
#include "rooms/bathroom/DragTool.h"

#include "core/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/world/Camera.h"

namespace zuno {

void DragTool::Describe(Fields<DragTool>& f) {
    f.Field("mouse", &DragTool::mouse)
        .Field("ToothBrushBack", &DragTool::ToothBrushBack)
        .Field("ToothBrushimg", &DragTool::ToothBrushimg)
        .State("dragging", &DragTool::dragging)
        .State("posLocal", &DragTool::posLocal);
}

Node* DragTool::Mouse() {
    if (!mouse && !reported_) {
        reported_ = true;
        ContentError(*this, "mouse is not set: the tool cannot move");
    }
    return mouse.Get();
}

void DragTool::OnStart() {
    // Taken once, before any drag, because each release returns the node to this point.
    if (Node* m = Mouse()) posLocal = {m->Position().x, m->Position().y, 0};
}

void DragTool::ShowPicture(const std::shared_ptr<Sprite>& sprite) {
    Node* m = Mouse();
    if (!m) return;
    if (Image* image = m->Get<Image>()) image->SetSprite(sprite);
    else ContentError(*this, "mouse has no Image to show the tool's picture");
}

void DragTool::OnPointerPress(const PointerData& e) {
    if (SwapsPictures()) ShowPicture(ToothBrushBack);
    // Runs before the watcher starts, so the jump to the finger is already in its first sample.
    OnDrag(e);
    StopAllSequences();   // one watcher per press
    StartSequence(checkObjectMove());
}

// The pivot goes under the finger; the offset from where it was grabbed is dropped.
void DragTool::OnDrag(const PointerData& e) {
    Node* m = Mouse();
    if (!m) return;
    const Vec3 world = Camera::MainView(GetEngine()).ScreenToWorld({e.position.x, e.position.y, 0});
    m->SetPosition({world.x, world.y, 0});
    dragging = true;
}

void DragTool::OnPointerRelease(const PointerData&) {
    if (SwapsPictures()) ShowPicture(ToothBrushimg);
    if (Node* m = Mouse()) m->SetPosition(posLocal);
    StopAllSequences();
}

Sequence DragTool::checkObjectMove() {
    for (;;) {
        Node* m = mouse.Get();
        if (!m) co_return;
        const Vec3 before = m->Position();
        co_await Wait(kSampleSeconds);
        // Fetched again because the node may have gone during the wait.
        m = mouse.Get();
        if (!m) co_return;
        const Vec3 now = m->Position();
        const float dx = now.x - before.x, dy = now.y - before.y, dz = now.z - before.z;
        // Compares squared lengths to avoid a root: 1e-10 means a move shorter than 0.00001 units
        // counts as still.
        if (dx * dx + dy * dy + dz * dz < kStillSquared) dragging = false;
    }
}

}  // namespace zuno
