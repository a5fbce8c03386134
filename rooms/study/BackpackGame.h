// The backpack game: the open backpack shows slots, each with the outline of one needed
// school thing; more things than slots lie around it, the needed ones mixed with
// distractors. The child drags each needed thing onto its own slot: the slot then shows it
// and the backpack bounces. When every slot is filled the room's success effect plays and
// the game goes back to the room.
// Limits: slot i always asks for needed item i; what is random is which laid-out item
// carries which picture. Fewer items, item assets or distractor pictures than the game needs
// are content errors: the game then packs as many slots as it can and hides the items it
// cannot dress.
// Depends on the study games' base, drag-and-drop items and item assets, the tween library.
#pragma once

#include <memory>
#include <vector>

#include "core/DragableSO.h"
#include "core/DragableUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "rooms/study/StudyGame.h"

namespace zuno {

class BackpackGame : public StudyGame {
public:
    static constexpr float kSlotBounce = 0.2f;           // local scale each slot bounces by in the start animation
    static constexpr float kSlotBounceSeconds = 0.15f;   // one bounce, and the wait before the next slot
    static constexpr float kBackpackBounce = 0.2f;       // local scale the backpack bounces by on a drop
    static constexpr float kBackpackBounceSeconds = 0.25f;
    static constexpr float kFilledBounce = -0.2f;        // local scale a filled slot bounces inward by
    static constexpr float kFilledBounceSeconds = 0.1f;
    static constexpr float kDropVolume = 2.0f;

    // Set in the scene. GAMEPLAY:
    std::vector<Ref<Image>> neededItems;                 // the slots: slot i shows the outline, then the picture, of needed item i
    std::vector<Ref<DragableUI>> dragableItems;          // the items laid out, at their rest places
    std::vector<std::shared_ptr<DragableSO>> dragableDatas;   // entry i is the needed item of slot i
    std::vector<std::shared_ptr<Sprite>> fakeItemSprites;     // the distractors' pictures
    Ref<UIRect> backpackTransform;                       // the backpack picture; bounces on each drop
    // AUDIOS:
    std::shared_ptr<AudioClip> dropSound;

    // Kept at run time.
    int correctCount = 0;                                // accepted drops before the last one of a play
    std::vector<Ref<DragableUI>> curDragables;           // the items shuffled: the first slotCount carry the needed items
    int slotCount = 0;                                   // slots dealt in this play: all filled ends it

    void Setup() override;
    void OnDropCorrect(int index);

    static void Describe(Fields<BackpackGame>& f);

protected:
    std::optional<Hint> GameHint(int repeat) const override;

protected:
    void OnStart() override;
    Sequence PlayStartAnimation() override;

private:
    int PlayableSlots();
};

}  // namespace zuno
