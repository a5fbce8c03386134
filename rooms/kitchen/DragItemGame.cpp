#include "rooms/kitchen/DragItemGame.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"

namespace zuno {

void DragItemGame::Describe(Fields<DragItemGame>& f) {
    f.Base<RoomGame>()
        .Field("dragableSOArray", &DragItemGame::dragableSOArray)
        .Field("dragableUI", &DragItemGame::dragableUI)
        .Field("successVfx", &DragItemGame::successVfx)
        .Field("targetShadow", &DragItemGame::targetShadow)
        .Field("dropSound", &DragItemGame::dropSound)
        .State("frame0index", &DragItemGame::frame0index);
}

// The starting place is where the scene put the item; every start and every next item
// bring it back there.
void DragItemGame::OnStart() {
    if (dragableUI) dragableUI->SetOrigin();
}

bool DragItemGame::CanStart() {
    bool ok = RoomGame::CanStart();
    ok = Needs(static_cast<bool>(dragableUI), "dragableUI is not set: there is nothing to drag") && ok;
    ok = Needs(static_cast<bool>(targetShadow), "targetShadow is not set: there is nowhere to put it") && ok;
    return NeedsEntries(dragableSOArray, "dragableSOArray", "there are no items") && ok;
}

// Begins again from the first item: its outline on, the item back at its place and
// draggable, the sparkle off.
void DragItemGame::Setup() {
    frame0index = 0;
    if (DragableUI* item = dragableUI.Get()) {
        item->DropEventRegisterListener(Guard(*this, [](DragItemGame& g) { g.OnDrop(); }));
        item->SetTarget(targetShadow ? targetShadow->NodePtr() : nullptr);
    }
    ShowItem(0);
    if (successVfx) successVfx->GetNode().SetActive(false);
}

void DragItemGame::ShowItem(std::size_t index) {
    if (index >= dragableSOArray.size() || !dragableSOArray[index]) return;
    const DragableSO& asset = *dragableSOArray[index];
    if (Image* shadow = targetShadow.Get()) {
        shadow->GetNode().SetActive(true);
        shadow->SetSprite(asset.MyShadow());
    }
    if (DragableUI* item = dragableUI.Get()) {
        item->SetSprite(asset.MySprite());
        item->ResetDrag();
    }
}

// The thing on show, onto its outline; nothing while it rests on the outline.
std::optional<Hint> DragItemGame::GameHint(int) const {
    return DragHint(NodeOf(dragableUI.Get()), NodeOf(targetShadow.Get()), /*stage*/ 0, frame0index);
}

void DragItemGame::OnDrop() {
    if (isLeaving) return;
    Play(dropSound, kDropVolume);
    if (targetShadow) targetShadow->GetNode().SetActive(false);
    if (successVfx) {
        successVfx->GetNode().SetActive(false);   // off and on: it plays again on every drop
        successVfx->GetNode().SetActive(true);
    }
    StartSequence(NextAction());
}

Sequence DragItemGame::NextAction() {
    co_await Wait(kRestSeconds);
    if (frame0index < static_cast<int>(dragableSOArray.size()) - 1) {
        ++frame0index;
        ShowItem(static_cast<std::size_t>(frame0index));
        co_return;
    }
    LogLine("Drag game ended!");
    StartSequence(EndGame());
}

}  // namespace zuno
