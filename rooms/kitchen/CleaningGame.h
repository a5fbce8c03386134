// The cleaning game: things to tidy lie on the panel and all go to one place, the bin (the
// drop target). An item let go near the bin vanishes; the bin shakes, the hub's stars burst
// and the drop sound plays at volume 1. When every item is in the bin the game ends.
// Opening the game again puts every item back where the scene put it, shown and draggable,
// and counts from 0.
// Depends on the kitchen hub, drag-and-drop items, the curtain and the tween library.
#pragma once

#include <memory>
#include <vector>

#include "core/DragableUI.h"
#include "kit/RoomGame.h"
#include "platform/audio/AudioClip.h"

namespace zuno {

class CleaningGame : public RoomGame {
public:
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kShakeDegrees = 20.0f;
    static constexpr float kShakeScale = 0.5f;
    static constexpr float kDropVolume = 1.0f;

    // Set in the scene. Game:
    Ref<Node> dropTarget;                        // the bin: every item goes here; it shakes
    std::vector<Ref<DragableUI>> dragables;      // the things to tidy
    // Sound:
    std::shared_ptr<AudioClip> dropSound;        // every accepted drop

    // Kept at run time.
    int dropCount = 0;                           // accepted drops since the last start
    Vec3 dropTargetRotation;                     // degrees: the bin at rest, as the scene puts it
    Vec3 dropTargetScale{1, 1, 1};

    bool CanStart() override;

    static void Describe(Fields<CleaningGame>& f);

protected:
    std::optional<Hint> GameHint(int repeat) const override;

protected:
    void OnStart() override;

private:
    void Setup() override;
    void OnDrop();
};

}  // namespace zuno
