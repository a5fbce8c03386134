// The item-drag game: one kitchen thing at a time waits with its outline on the shelf; the
// child drags it onto the outline. The outline vanishes, the sparkle plays (switched off and
// on, so it plays on every drop) and the drop sound plays at volume 1; 1 s later the next
// thing and its outline show, back at the starting place. After the last one: "Drag game
// ended!", then the end sequence. Every start begins again from the first item.
// Depends on the kitchen hub, item assets, a drag-and-drop item, the curtain and a particle effect.
#pragma once

#include <memory>
#include <vector>

#include "core/DragableSO.h"
#include "core/DragableUI.h"
#include "kit/RoomGame.h"
#include "platform/audio/AudioClip.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/Image.h"

namespace zuno {

class DragItemGame : public RoomGame {
public:
    static constexpr float kRestSeconds = 1.0f;   // the item rests on its outline before the next
    static constexpr float kDropVolume = 1.0f;

    // Set in the scene. Game:
    std::vector<std::shared_ptr<DragableSO>> dragableSOArray;   // the items, in order
    Ref<DragableUI> dragableUI;                  // the one draggable thing; takes each item's sprite
    Ref<ParticleEffect> successVfx;              // the sparkle on every accepted drop
    Ref<Image> targetShadow;                     // the outline; its node is the drop target
    // Sound:
    std::shared_ptr<AudioClip> dropSound;

    // Kept at run time.
    int frame0index = 0;                         // the item being shown

    bool CanStart() override;

    static void Describe(Fields<DragItemGame>& f);

protected:
    std::optional<Hint> GameHint(int repeat) const override;

protected:
    void OnStart() override;

private:
    void Setup() override;
    void OnDrop();
    Sequence NextAction();
    void ShowItem(std::size_t index);   // its sprite on the item, its outline on the target
};

}  // namespace zuno
