/*
 * Counts accepted drops until they match the number of items, then ends the game. OnStart records
 * the rest state of the items and the bin before anything has moved; Setup relies on it to put
 * them back, connects each item's drop to OnDrop and sets the count to 0. From then on the drops
 * drive the game.
 */
#include "rooms/kitchen/CleaningGame.h"

#include "platform/scene/Guard.h"
#include "platform/tween/Tweens.h"

namespace zuno {

void CleaningGame::Describe(Fields<CleaningGame>& f) {
    f.Base<RoomGame>()
        .Field("dropTarget", &CleaningGame::dropTarget)
        .Field("dragables", &CleaningGame::dragables)
        .Field("dropSound", &CleaningGame::dropSound)
        .State("dropCount", &CleaningGame::dropCount)
        .State("dropTargetRotation", &CleaningGame::dropTargetRotation)
        .State("dropTargetScale", &CleaningGame::dropTargetScale);
}

// Each item's rest place is where the scene put it.
void CleaningGame::OnStart() {
    for (const auto& item : dragables)
        if (item) item->SetOrigin();
    if (Node* bin = dropTarget.Get()) {
        dropTargetRotation = bin->LocalEuler();
        dropTargetScale = bin->LocalScale();
    }
}

bool CleaningGame::CanStart() {
    bool ok = RoomGame::CanStart();
    ok = Needs(static_cast<bool>(dropTarget), "dropTarget is not set: nothing can be tidied away") && ok;
    return NeedsEntries(dragables, "dragables", "there is nothing to tidy") && ok;
}

void CleaningGame::Setup() {
    for (const auto& item : dragables) {
        if (!item) continue;
        item->DropEventRegisterListener(Guard(*this, [](CleaningGame& g) { g.OnDrop(); }));
        item->SetTarget(dropTarget.Get());
        item->SetDisableWhenDrop(true);
        item->ResetDrag();
        // An accepted item is disabled by its drop, so it has to be activated again here for the
        // next round.
        item->GetNode().SetActive(true);
    }
    dropCount = 0;
    // A shake cut short by leaving leaves the bin tilted: back to rest.
    if (Node* bin = dropTarget.Get()) {
        bin->SetLocalEuler(dropTargetRotation);
        bin->SetLocalScale(dropTargetScale);
    }
}

// The first thing still lying out, to the bin; its drag is shown once when the game first opens.
std::optional<Hint> CleaningGame::GameHint(int) const {
    for (const Ref<DragableUI>& item : dragables) {
        std::optional<Hint> h = DragHint(NodeOf(item.Get()), dropTarget.Get(), /*stage*/ 0, dropCount);
        if (!h) continue;
        h->cue = true;
        return h;
    }
    return std::nullopt;
}

void CleaningGame::OnDrop() {
    // A drop that arrives while the game is being left must not count, or it could start EndGame
    // on top of the leaving.
    if (isLeaving) return;
    StarBurst();
    Play(dropSound, kDropVolume);
    ++dropCount;
    if (Node* bin = dropTarget.Get()) {
        Tweens::ShakeRotation(*bin, kShakeSeconds, kShakeDegrees, 10, 90, true, ShakeMode::Full).SetOwner(*this);
        Tweens::ShakeScale(*bin, kShakeSeconds, kShakeScale, 5, 90, true, ShakeMode::Full).SetOwner(*this);
    }
    // The size includes empty slots, which can never be dropped, so dragables must have none: with
    // 5 slots and 1 empty, the count stops at 4 and the end is not reached.
    if (dropCount >= static_cast<int>(dragables.size())) StartSequence(EndGame());
}

}  // namespace zuno
