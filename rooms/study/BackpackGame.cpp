/*
 * Deals one play of the packing game and follows the drops until the last slot is filled. Setup
 * shuffles the live items and lets an item's position in that list decide its role: the first
 * slotCount carry the needed pictures, the next ones carry distractors, and items left without a
 * picture are hidden. The shuffled list and slotCount are shared by the deal, the drop handler and
 * the hint, which pair slot i with shuffled item i by index alone. The list must therefore keep
 * its order for the whole play.
 */
#include "rooms/study/BackpackGame.h"

#include <algorithm>
#include <string>

#include "core/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/tween/Tweens.h"
#include "rooms/study/Shuffle.h"

namespace zuno {

// The Field entries are set in the scene; the three State entries are set afresh by each Setup.
void BackpackGame::Describe(Fields<BackpackGame>& f) {
    f.Base<StudyGame>()
        .Field("neededItems", &BackpackGame::neededItems)
        .Field("dragableItems", &BackpackGame::dragableItems)
        .Field("dragableDatas", &BackpackGame::dragableDatas)
        .Field("fakeItemSprites", &BackpackGame::fakeItemSprites)
        .Field("backpackTransform", &BackpackGame::backpackTransform)
        .Field("dropSound", &BackpackGame::dropSound)
        .State("correctCount", &BackpackGame::correctCount)
        .State("curDragables", &BackpackGame::curDragables)
        .State("slotCount", &BackpackGame::slotCount);
}

// Each item's laid-out place becomes its rest place, before the first deal moves it there.
void BackpackGame::OnStart() {
    for (std::size_t i = 0; i < dragableItems.size(); ++i) {
        if (DragableUI* item = dragableItems[i].Get()) item->SetOrigin();
        else ContentError(*this, "dragableItems[" + std::to_string(i) + "] is empty");
    }
}

// As many slots as the slots, items and item assets allow; each shortfall is one error line.
int BackpackGame::PlayableSlots() {
    std::size_t slots = neededItems.size();
    // Slots are dealt as an unbroken run from 0, so the first gap cuts off the complete pairs
    // after it as well. Lowering slots also ends the loop, because the bound is read again: with 5
    // slots and a gap at 2, slots becomes 2, i moves on to 3 and the test fails.
    for (std::size_t i = 0; i < std::min(slots, dragableDatas.size()); ++i)
        if (!neededItems[i] || !dragableDatas[i]) {
            ContentError(*this, "slot " + std::to_string(i) + " has no slot image or no item asset: the game packs " +
                                    std::to_string(i) + " slots");
            slots = i;
        }
    if (dragableDatas.size() < slots) {
        ContentError(*this, "dragableDatas has " + std::to_string(dragableDatas.size()) + " item assets for " +
                                std::to_string(slots) + " slots");
        slots = dragableDatas.size();
    }
    // This counts the live items, so Setup must fill curDragables before it calls here. With 4
    // complete slots and 3 live items the result is 3.
    if (curDragables.size() < slots) {
        ContentError(*this, "dragableItems has " + std::to_string(curDragables.size()) + " items for " +
                                std::to_string(slots) + " slots");
        slots = curDragables.size();
    }
    return static_cast<int>(slots);
}

void BackpackGame::Setup() {
    correctCount = 0;
    // The shuffle works on a copy, so the scene's own list keeps its order.
    std::vector<std::shared_ptr<Sprite>> fakes = fakeItemSprites;
    Shuffle(fakes, GetEngine().random);
    curDragables.clear();   // the empty entries were reported when the room started
    for (const Ref<DragableUI>& item : dragableItems)
        if (item) curDragables.push_back(item);
    Shuffle(curDragables, GetEngine().random);
    slotCount = PlayableSlots();

    std::size_t nextFake = 0;
    // Items past the slots need a distractor picture each. With 8 items, 3 slots and 4 pictures, 8
    // > 3 + 4 holds: 5 distractors are wanted and one item is hidden below.
    if (curDragables.size() > static_cast<std::size_t>(slotCount) + fakes.size())
        ContentError(*this, "fakeItemSprites has " + std::to_string(fakes.size()) + " pictures for " +
                                std::to_string(curDragables.size() - static_cast<std::size_t>(slotCount)) +
                                " distractors: the rest stay hidden");
    for (std::size_t i = 0; i < curDragables.size(); ++i) {
        DragableUI* item = curDragables[i].Get();
        // An item accepted in an earlier play has switched itself off, so it must be switched on
        // again for this deal.
        item->GetNode().SetActive(true);
        item->ResetDrag();
        if (i < static_cast<std::size_t>(slotCount)) {
            const DragableSO& data = *dragableDatas[i];
            Image& slot = *neededItems[i];
            item->SetSprite(data.MySprite());
            item->SetTarget(&slot.GetNode());
            item->SetDisableWhenDrop(true);
            // The index is captured by value, so the listener still names its own slot after the
            // loop has moved on.
            item->DropEventRegisterListener(Guard(*this, [i](BackpackGame& g) { g.OnDropCorrect(static_cast<int>(i)); }));
            slot.SetSprite(data.MyShadow());
        } else if (nextFake < fakes.size()) {
            item->SetSprite(fakes[nextFake++]);
            item->SetTarget(nullptr);   // a distractor always snaps back
        } else {
            item->SetTarget(nullptr);
            item->GetNode().SetActive(false);
        }
    }
}

Sequence BackpackGame::PlayStartAnimation() {
    for (const Ref<Image>& slot : neededItems) {
        if (slot)
            Tweens::PunchScale(slot->GetNode(), {kSlotBounce, kSlotBounce, 0}, kSlotBounceSeconds, 10, 1).SetOwner(*this);
        // The wait is as long as one bounce, so the slots bounce one after another. It stands
        // outside the test, so an empty entry still takes its beat.
        co_await Wait(kSlotBounceSeconds);
    }
}

// The first slot still empty, with the thing it asks for; a filled slot is progress.
std::optional<Hint> BackpackGame::GameHint(int) const {
    int filled = 0;
    std::optional<Hint> next;
    // The loop runs on after the first open slot is found, because filled must count the later
    // slots too: with slots 0 and 2 of 4 filled, the hint points at slot 1 and reports 2 done.
    // Once all are filled, next stays empty and there is no hint.
    for (int i = 0; i < slotCount && static_cast<std::size_t>(i) < curDragables.size() && static_cast<std::size_t>(i) < neededItems.size(); ++i) {
        const DragableUI* item = curDragables[static_cast<std::size_t>(i)].Get();
        const Image* slot = neededItems[static_cast<std::size_t>(i)].Get();
        if (!item || !slot) continue;
        // The child may fill slots in any order, so the item's own active state tells which ones
        // are done; correctCount gives only their number.
        if (!item->GetNode().ActiveInHierarchy()) ++filled;   // dropped: it switched itself off
        else if (!next) next = DragHint(item->NodePtr(), slot->NodePtr(), /*stage*/ 0);
    }
    if (next) next->done = filled;
    return next;
}

void BackpackGame::OnDropCorrect(int index) {
    // The range test also protects the lookups below: slotCount is never more than the number of
    // slots or of shuffled items.
    if (isLeaving || index < 0 || index >= slotCount) return;
    const std::size_t i = static_cast<std::size_t>(index);
    if (UIRect* backpack = backpackTransform.Get()) {
        Node& n = backpack->GetNode();
        const Vec3 s = n.LocalScale();
        // A quick second drop can arrive in the middle of a bounce; x and y go back to 1 first, so
        // the new bounce does not start from a half-scaled backpack.
        n.SetLocalScale({1, 1, s.z});
        Tweens::PunchScale(n, {kBackpackBounce, kBackpackBounce, 0}, kBackpackBounceSeconds, 10, 1).SetOwner(*this);
    } else {
        ContentError(*this, "backpackTransform is not set");
    }
    if (Image* slot = neededItems[i].Get()) {
        // The slot shows the picture the dropped item was dealt.
        const DragableUI* item = curDragables[i].Get();
        const Image* picture = item ? item->GetNode().Get<Image>() : nullptr;
        if (picture) slot->SetSprite(picture->sprite);
        Tweens::PunchScale(slot->GetNode(), {kFilledBounce, kFilledBounce, 0}, kFilledBounceSeconds, 10, 1).SetOwner(*this);
    }
    Play(dropSound, kDropVolume);
    // Every slot filled ends the game; the count keeps the drops before the last one.
    if (correctCount + 1 >= slotCount) {
        LogLine("BackpackGame Ended!");
        StartSequence(EndGameCo());
    } else {
        // With slotCount 3, the first two drops bring the count to 1 and 2; the third finds 2 + 1
        // >= 3, ends the game and leaves the count at 2.
        ++correctCount;
    }
}

}  // namespace zuno
