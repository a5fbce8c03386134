// The dish-washing game. The dishes come one after another: a dish slides to the washing
// place and the pad fades in; the child scrubs the dish with the pad until every foam spot
// shows; the pad fades away, the dish rises to the rinsing height and the tap pulses; a tap
// on the tap runs the water: the foam vanishes (3 s), the dish sparkles with the clean sound
// (3.5 s) and moves to where washed dishes go (4.5 s to 5.5 s); then the next dish comes.
// After the last one: "Washing game ended!", then the end sequence. Sounds go through the
// hub: the water and the clean sound at volume 1, a random scrub sound at 0.5 to 1 for each
// new spot. washPositions: 0 washing place, 1 rinsing height (y), 2 washed dishes, 3 the
// pad when a dish arrives, 4 where every dish waits. The game hears its dishes and its tap
// through their signals, subscribed when it is created.
// Depends on the kitchen hub, the dishes, the pad, the tap, the curtain and the tween library.
#pragma once

#include <memory>
#include <vector>

#include "kit/RoomGame.h"
#include "platform/audio/AudioClip.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/Image.h"

namespace zuno {

class DishWashingPad;
class Washable;
class WaterTap;

class WashDishGameManager : public RoomGame {
public:
    static constexpr std::size_t kWashPlace = 0;
    static constexpr std::size_t kRinseHeight = 1;
    static constexpr std::size_t kWashedPlace = 2;
    static constexpr std::size_t kPadPlace = 3;
    static constexpr std::size_t kWaitingPlace = 4;
    static constexpr std::size_t kPlaces = 5;
    static constexpr float kDishMove = 1.0f;         // seconds for every move of a dish
    static constexpr float kPadFadeIn = 0.5f;
    static constexpr float kPadFadeOut = 1.0f;
    static constexpr float kTapPunchSeconds = 0.6f;
    static constexpr float kTapPunch = 3.0f;         // added to the tap's local scale x and y
    static constexpr float kFoamGone = 3.0f;         // seconds from the tap to the foam vanishing
    static constexpr float kSparkleAfter = 0.5f;     // then the sparkle and the clean sound
    static constexpr float kLeaveAfter = 1.0f;       // then the dish moves on
    static constexpr float kScrubVolumeMin = 0.5f;
    static constexpr float kScrubVolumeMax = 1.0f;

    // Set in the scene. Game:
    std::vector<Ref<Washable>> cookingWashables;     // the dishes, washed in order
    std::vector<Ref<Node>> washPositions;            // the places, by index (above)
    Ref<Image> washingPad;                           // the pad's image; its node has the DishWashingPad
    Ref<WaterTap> waterTap;
    Ref<ParticleEffect> successVfx;                  // the sparkle when a dish is clean
    // Sound:
    std::shared_ptr<AudioClip> waterTapSound;
    std::shared_ptr<AudioClip> cleanSound;
    std::vector<std::shared_ptr<AudioClip>> scubSound;   // one at random for each new spot

    // Kept at run time.
    int washableIndex = 0;                           // the dish being washed

    bool CanStart() override;
    // Heard from the current dish: a spot shows, every spot shows.
    void PlayScrubSound();
    void BubbleDone();
    // Heard from the tap when it is pressed.
    void TouchWaterTap();

    static void Describe(Fields<WashDishGameManager>& f);

protected:
    std::optional<Hint> GameHint(int repeat) const override;

protected:
    void OnCreate() override;

private:
    void Setup() override;
    void CurtainOpened() override { StartBubbleWashable(); }
    void StartBubbleWashable();
    void StartWater();
    void NextWashable();
    Washable* Current();                             // the dish being washed, or nullptr
    Node* Place(std::size_t i) { return i < washPositions.size() ? washPositions[i].Get() : nullptr; }
    DishWashingPad* Pad();
};

}  // namespace zuno
