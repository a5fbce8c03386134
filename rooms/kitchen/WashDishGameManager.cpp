/*
 * Takes each dish through a loop driven by tweens and signals. StartBubbleWashable brings the dish
 * in, its allClean signal leads to BubbleDone, the tap's press leads to StartWater, and
 * NextWashable starts the loop again or ends the game. The steps share washableIndex, which Setup
 * resets and NextWashable advances. Pad and tap take input only during their own stage, and this
 * keeps the steps in order.
 */
#include "rooms/kitchen/WashDishGameManager.h"

#include "core/ContentError.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "platform/world/BoxCollider2D.h"
#include "rooms/kitchen/DishWashingPad.h"
#include "rooms/kitchen/Washable.h"
#include "rooms/kitchen/WaterTap.h"

namespace zuno {

void WashDishGameManager::Describe(Fields<WashDishGameManager>& f) {
    f.Base<RoomGame>()
        .Field("cookingWashables", &WashDishGameManager::cookingWashables)
        .Field("washPositions", &WashDishGameManager::washPositions)
        .Field("washingPad", &WashDishGameManager::washingPad)
        .Field("waterTap", &WashDishGameManager::waterTap)
        .Field("successVfx", &WashDishGameManager::successVfx)
        .Field("waterTapSound", &WashDishGameManager::waterTapSound)
        .Field("cleanSound", &WashDishGameManager::cleanSound)
        .Field("scubSound", &WashDishGameManager::scubSound)
        .State("washableIndex", &WashDishGameManager::washableIndex);
}

// Subscribes here and not in Setup, because Setup runs again at every start while these
// connections are meant to be made once.
void WashDishGameManager::OnCreate() {
    RoomGame::OnCreate();
    for (const Ref<Washable>& ref : cookingWashables) {
        Washable* dish = ref.Get();
        if (!dish) continue;
        dish->spotCleaned.Connect(*this, [](WashDishGameManager& g, int) { g.PlayScrubSound(); });
        dish->allClean.Connect(*this, [](WashDishGameManager& g) { g.BubbleDone(); });
    }
    if (WaterTap* tap = waterTap.Get()) tap->pressed.Connect(*this, [](WashDishGameManager& g) { g.TouchWaterTap(); });
}

bool WashDishGameManager::CanStart() {
    bool ok = RoomGame::CanStart();
    // The call stands before `&& ok` so that it still runs after an earlier failure, and one
    // attempt reports every missing piece.
    ok = NeedsEntries(cookingWashables, "cookingWashables", "there are no dishes") && ok;
    for (std::size_t i = 0; i < cookingWashables.size(); ++i) {
        const Washable* w = cookingWashables[i].Get();
        // An empty entry was already reported by NeedsEntries.
        if (!w) continue;
        bool spots = !w->cookingWashBubbles.empty();
        for (const auto& spot : w->cookingWashBubbles) spots = spots && static_cast<bool>(spot);
        ok = Needs(spots, "cookingWashables[" + std::to_string(i) +
                              "] needs foam spots, none of them empty, or it can never be clean") && ok;
    }
    bool places = washPositions.size() >= kPlaces;
    // The size test comes first and stops the loop at once for a short list, so no index past its
    // end is read.
    for (std::size_t i = 0; places && i < kPlaces; ++i) places = static_cast<bool>(washPositions[i]);
    ok = Needs(places, "washPositions needs five places (washing, rinsing, washed, pad, waiting)") && ok;
    ok = Needs(Pad() != nullptr, "washingPad is not set or its node has no DishWashingPad") && ok;
    ok = Needs(static_cast<bool>(waterTap), "waterTap is not set") && ok;
    // Without scrub sounds the dishes are scrubbed in silence: the game goes on.
    Needs(!scubSound.empty(), "scubSound is empty: the foam shows without a scrub sound");
    return ok;
}

void WashDishGameManager::Setup() {
    washableIndex = 0;
    Node* waiting = Place(kWaitingPlace);
    for (const auto& dish : cookingWashables) {
        if (!dish) continue;
        // Every dish is reset, not just the first, since an earlier round may have left foam,
        // counts and a pad on any of them.
        dish->Setup(this);
        if (waiting) dish->GetNode().SetPosition(waiting->Position());
    }
    if (Image* pad = washingPad.Get()) {
        // Stays off until a dish has arrived, because a pad dragged without one reports a content
        // error.
        pad->SetCatchesInput(false);
        pad->SetAlpha(0);   // hidden at once
    }
    // Stays off until BubbleDone has raised the dish; an earlier press would start the water on a
    // dish still being scrubbed.
    if (WaterTap* tap = waterTap.Get()) tap->SetRaycastTarget(false);
}

void WashDishGameManager::StartBubbleWashable() {
    Washable* dish = Current();
    Node* washPlace = Place(kWashPlace);
    Node* padPlace = Place(kPadPlace);
    Image* pad = washingPad.Get();
    if (!dish || !washPlace || !padPlace || !pad) return;
    const Vec3 p = padPlace->Position();
    // Takes only x and y from the place and keeps the pad's own z. The jump is not seen: the pad
    // is at alpha 0 from Setup, or from BubbleDone's 1 s fade, which ends long before the 5.5 s
    // rinse does.
    pad->GetNode().SetPosition({p.x, p.y, pad->GetNode().Position().z});
    Tweens::Chain()
        .Append(Tweens::Move(dish->GetNode(), washPlace->Position(), kDishMove))
        .Append(Tweens::Fade(*pad, 1, kPadFadeIn))
        .AppendCallback([this, dish] {
            // Runs 1.5 s after the start (1 s slide, 0.5 s fade). Until then the dish has no pad,
            // so no foam can show while it slides in.
            if (Image* img = washingPad.Get()) img->SetCatchesInput(true);
            if (DishWashingPad* scrubber = Pad()) {
                scrubber->SetWashable(dish);
                dish->ScrubWith(scrubber);
            }
        })
        .SetOwner(*this);
}

void WashDishGameManager::PlayScrubSound() {
    // The empty test also guards the pick below, which needs at least one index to choose from.
    if (isLeaving || scubSound.empty()) return;   // an empty list was reported when the game opened
    Random& random = GetEngine().random;
    const int index = random.Range(0, static_cast<int>(scubSound.size()));
    const float volume = random.Range(kScrubVolumeMin, kScrubVolumeMax);
    Play(scubSound[static_cast<std::size_t>(index)], volume);
}

void WashDishGameManager::BubbleDone() {
    if (isLeaving) return;
    Washable* dish = Current();
    Image* pad = washingPad.Get();
    Node* rinse = Place(kRinseHeight);
    if (!dish || !pad || !rinse) return;
    // Goes off before the fade starts, so that a half-faded pad cannot be picked up again.
    pad->SetCatchesInput(false);
    Tweens::Fade(*pad, 0, kPadFadeOut).SetOwner(*this);
    // Changes the height alone; the dish keeps the x of the washing place.
    Tweens::MoveY(dish->GetNode(), rinse->Position().y, kDishMove)
        .OnComplete([this] {
            WaterTap* tap = waterTap.Get();
            if (!tap) return;
            // Waits for the end of the rise, so the water cannot start while this tween still
            // moves the dish.
            tap->SetRaycastTarget(true);
            Tweens::PunchScale(tap->GetNode(), {kTapPunch, kTapPunch, 0}, kTapPunchSeconds, 5, 1).SetOwner(*this);
        })
        .SetOwner(*this);
}

void WashDishGameManager::TouchWaterTap() {
    // The tap may still be pressed while the curtain closes on a game being left.
    if (isLeaving) return;
    StartWater();
}

void WashDishGameManager::StartWater() {
    Washable* dish = Current();
    Node* washed = Place(kWashedPlace);
    if (!dish || !washed) return;
    Play(waterTapSound, 1.0f);
    // One press per dish: a second chain would call NextWashable twice, taking the index from 0 to
    // 2 and skipping dish 1.
    if (WaterTap* tap = waterTap.Get()) tap->SetRaycastTarget(false);
    Tweens::Chain()
        .AppendInterval(kFoamGone)
        .AppendCallback([dish] { dish->RemoveBubbles(); })
        .AppendInterval(kSparkleAfter)
        .AppendCallback([this] {
            if (successVfx) successVfx->GetNode().SetActive(true);
            Play(cleanSound, 1.0f);
        })
        .AppendInterval(kLeaveAfter)
        .Append(Tweens::Move(dish->GetNode(), washed->Position(), kDishMove))
        .AppendCallback([this] { NextWashable(); })
        .SetOwner(*this);
}

// With three dishes, indexes 1 and 2 start another dish and 3 ends the game. The index then stays
// at 3, so Current returns nullptr and GameHint shows nothing during the end sequence.
void WashDishGameManager::NextWashable() {
    ++washableIndex;
    if (washableIndex < static_cast<int>(cookingWashables.size())) {
        StartBubbleWashable();
        return;
    }
    LogLine("Washing game ended!");
    StartSequence(EndGame());
}

// The pad over the dish's next foam spot while the pad takes drags (its rub shown once, on the
// first dish), then the tap while it takes a press; nothing while a dish moves or rinses.
std::optional<Hint> WashDishGameManager::GameHint(int) const {
    // Repeats the bounds test of Current, which is not const and so cannot be called from here.
    if (washableIndex < 0 || washableIndex >= static_cast<int>(cookingWashables.size())) return std::nullopt;
    const Washable* dish = cookingWashables[static_cast<std::size_t>(washableIndex)].Get();
    const Image* pad = washingPad.Get();
    // The pad's input switch doubles as the stage marker: it is on only between a dish's arrival
    // and its last spot.
    if (dish && pad && pad->catchesInput)
        if (std::optional<Hint> rub = RubHint(*dish, /*stage*/ 0, /*cue*/ true)) return rub;
    const WaterTap* tap = waterTap.Get();
    const BoxCollider2D* press = tap ? tap->boxCollider.Get() : nullptr;
    return press ? TapHint(press->NodePtr(), /*stage*/ 1, washableIndex) : std::nullopt;
}

// Gives nullptr for an index out of range as well as for an empty entry; the steps that call it
// then stop without doing anything.
Washable* WashDishGameManager::Current() {
    if (washableIndex < 0 || washableIndex >= static_cast<int>(cookingWashables.size())) return nullptr;
    return cookingWashables[static_cast<std::size_t>(washableIndex)].Get();
}

// The scene field refers to the image, so the scrubber is looked up on the same node.
DishWashingPad* WashDishGameManager::Pad() {
    return washingPad ? washingPad->GetNode().Get<DishWashingPad>() : nullptr;
}

}  // namespace zuno
