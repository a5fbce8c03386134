/*
 * Runs the cereal game as a chain of tap handlers and coroutines. A handler checks the tapped
 * index, puts the chosen pictures in place and starts a tween or a sequence; when that is over it
 * opens the next stage, and the last one starts EndGame. OnStart records the places that Setup
 * puts back, so it has to run before the first Setup. Which stage takes taps follows mainly from
 * which choices are shown or interactable; isBusy covers just the time in which the milk boxes
 * appear.
 */
#include "rooms/kitchen/CerealGame.h"

#include "core/ContentError.h"
#include "core/Transition.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "rooms/kitchen/KitchenNodes.h"

namespace zuno {

void CerealGame::Describe(Fields<CerealGame>& f) {
    f.Base<RoomGame>()
        .Field("bowls", &CerealGame::bowls)
        .Field("realBowl", &CerealGame::realBowl)
        .Field("milk", &CerealGame::milk)
        .Field("milkBox", &CerealGame::milkBox)
        .Field("milkInBowls", &CerealGame::milkInBowls)
        .Field("milkBoxImgs", &CerealGame::milkBoxImgs)
        .Field("milkBoxMoveTarget", &CerealGame::milkBoxMoveTarget)
        .Field("cerealSprites", &CerealGame::cerealSprites)
        .Field("cerealBox", &CerealGame::cerealBox)
        .Field("cerealImg", &CerealGame::cerealImg)
        .Field("cerealBoxs", &CerealGame::cerealBoxs)
        .Field("spoon", &CerealGame::spoon)
        .Field("spoonTarget", &CerealGame::spoonTarget)
        .Field("touchSound", &CerealGame::touchSound)
        .Field("stepSound", &CerealGame::stepSound)
        .Field("milkPourSound", &CerealGame::milkPourSound)
        .State("bowlsPos", &CerealGame::bowlsPos)
        .State("milkBoxOrinPos", &CerealGame::milkBoxOrinPos)
        .State("cerealBoxOriginPos", &CerealGame::cerealBoxOriginPos)
        .State("spoonOriginPos", &CerealGame::spoonOriginPos)
        .State("isBusy", &CerealGame::isBusy)
        .Method("OnBowlSelected", &CerealGame::OnBowlSelected)
        .Method("OnMilkSelected", &CerealGame::OnMilkSelected)
        .Method("OnCerealSelected", &CerealGame::OnCerealSelected);
}

void CerealGame::OnStart() {
    // Sized to match bowls, so that index i means the same bowl in both; an empty slot keeps a
    // zero place, and Setup skips that slot too.
    bowlsPos.assign(bowls.size(), Vec2{});
    for (std::size_t i = 0; i < bowls.size(); ++i)
        if (bowls[i]) bowlsPos[i] = bowls[i]->GetNode().Position().xy();
    milkBoxOrinPos = PlaceOf(milkBox);
    spoonOriginPos = PlaceOf(spoon);
    cerealBoxOriginPos = PlaceOf(cerealBox);
}

bool CerealGame::CanStart() {
    bool ok = RoomGame::CanStart();
    // Needs stands to the left of &&, so it is called even when an earlier check has failed: with
    // bowls and cerealBoxs both empty, both are checked in one go.
    ok = Needs(!bowls.empty(), "bowls is empty: there is no bowl to choose") && ok;
    ok = Needs(!milkBoxImgs.empty(), "milkBoxImgs is empty: there is no milk to choose") && ok;
    ok = Needs(!cerealBoxs.empty(), "cerealBoxs is empty: there is no cereal to choose") && ok;
    return ok;
}

// Afterwards only the bowls show; isBusy is left as it is.
void CerealGame::Setup() {
    SetShown(spoon, false);
    MoveTo(spoon, spoonOriginPos);
    MoveTo(milkBox, milkBoxOrinPos);
    SetShown(milkBox, false);
    SetShown(milk, false);
    // The pour leaves the box turned by kTiltDegrees; without this the next round would start with
    // a tilted box.
    Untilt(milkBox);
    for (const auto& box : milkBoxImgs) SetShown(box, false);
    SetShown(cerealBox, false);
    MoveTo(cerealBox, cerealBoxOriginPos);
    Untilt(cerealBox);
    SetShown(cerealImg, false);
    for (const auto& box : cerealBoxs) SetShown(box, false);
    for (std::size_t j = 0; j < bowls.size(); ++j) {
        if (!bowls[j]) continue;
        if (j < bowlsPos.size()) MoveTo(bowls[j], bowlsPos[j]);
        // The last round left the chosen bowl at alpha 0, the others faded out and the groups not
        // interactable, so both values have to be restored for the bowls to be seen and tapped
        // again.
        if (UIGroup* group = GroupOf(bowls[j])) {
            group->SetAlpha(1);
            group->SetInteractable(true);
        }
    }
    SetShown(realBowl, false);
}

void CerealGame::OnBowlSelected(int index) {
    if (isLeaving || !IsChoice(index, bowls.size(), "bowls")) return;
    Play(touchSound, kChoiceVolume);
    for (std::size_t i = 0; i < bowls.size(); ++i) {
        Image* bowl = bowls[i].Get();
        if (!bowl) continue;
        UIGroup* group = GroupOf(bowls[i]);
        // Switched off on all bowls within the tap itself, chosen one included, so a second tap
        // cannot send another bowl flying during the animation. This works through the UIGroup,
        // which each bowl therefore needs.
        if (group) group->SetInteractable(false);
        if (static_cast<int>(i) == index) {
            Node& node = bowl->GetNode();
            Tweens::PunchScale(node, {0.2f, 0.2f, 0}, kBowlPunchSeconds, 10, 1).SetOwner(*this);
            // Without realBowl the bowl flies to where it already is, so the tween still completes
            // and BowlLanded still runs. The landing comes 0.2 + 1.0 = 1.2 seconds after the tap,
            // when the other bowls' 1.0 second fade is over.
            const Vec3 place = realBowl ? realBowl->GetNode().Position() : node.Position();
            Tweens::Move(node, place, kBowlFlight)
                .SetDelay(kBowlDelay)
                .OnComplete([this, index] { BowlLanded(index); })
                .SetOwner(*this);
        } else if (group) {
            Tweens::Fade(*group, 0, kBowlFade).SetOwner(*this);
        }
    }
}

void CerealGame::BowlLanded(int index) {
    const Ref<Image>& bowl = bowls[static_cast<std::size_t>(index)];
    // Hidden by alpha and not by deactivating the node: Setup restores a bowl's alpha but does not
    // activate it, so a deactivated bowl would be missing from the next round.
    if (UIGroup* group = GroupOf(bowl)) group->SetAlpha(0);
    if (Image* place = realBowl.Get()) {
        place->SetSprite(bowl ? bowl->sprite : nullptr);
        place->GetNode().SetActive(true);
    } else {
        ContentError(*this, "realBowl is not set");
    }
    StarBurst();
    StartSequence(SetupMilkBoxsCo());
}

Sequence CerealGame::SetupMilkBoxsCo() {
    // Raised before the first wait and lowered one gap after the last box. With three boxes they
    // show at 0.5, 0.7 and 0.9 seconds, and choices are taken from 1.1.
    isBusy = true;
    co_await Wait(kBoxesWait);
    for (const auto& box : milkBoxImgs) {
        SetShown(box, true);
        co_await Wait(kMilkBoxGap);
    }
    isBusy = false;
}

void CerealGame::OnMilkSelected(int index) {
    if (isBusy || isLeaving) return;
    // The box and the milk in the bowl are looked up with the same index, so it must fit both
    // arrays. With 3 boxes and 2 milk pictures, index 2 passes the first test, fails the second
    // and changes nothing.
    if (!IsChoice(index, milkBoxImgs.size(), "milkBoxImgs") || !IsChoice(index, milkInBowls.size(), "milkInBowls"))
        return;
    Play(touchSound, kChoiceVolume);
    // Hiding the whole row before the sequence starts also keeps a second tap from starting a
    // second pour.
    for (const auto& box : milkBoxImgs) SetShown(box, false);
    SetShown(milkBox, true);
    // The end of the last pour faded this group to 0, and Setup only hides the node, so without
    // this a replay would move an invisible box.
    if (UIGroup* group = GroupOf(milkBox)) group->SetAlpha(1);
    const Ref<Image>& chosen = milkBoxImgs[static_cast<std::size_t>(index)];
    if (milkBox) milkBox->SetSprite(chosen ? chosen->sprite : nullptr);
    if (milk) milk->SetSprite(milkInBowls[static_cast<std::size_t>(index)]);
    StartSequence(PlayMilkBoxAnimation());
}

Sequence CerealGame::PlayMilkBoxAnimation() {
    Node* box = milkBox ? milkBox->NodePtr() : nullptr;
    if (box && milkBoxMoveTarget) co_await Tweens::Move(*box, milkBoxMoveTarget->Position(), kMove).SetOwner(*this);
    if (box) co_await Tweens::Rotate(*box, {0, 0, kTiltDegrees}, kTilt).SetOwner(*this);
    Play(milkPourSound, kPourVolume);
    if (UIGroup* group = GroupOf(milk)) {
        // Made transparent before it is shown, or the milk would flash at full strength before
        // fading in.
        group->SetAlpha(0);
        SetShown(milk, true);
        co_await Tweens::Fade(*group, 1, kMilkFill).SetOwner(*this);
    }
    Play(stepSound, kStepVolume);
    StarBurst();
    if (UIGroup* group = GroupOf(milkBox)) co_await Tweens::Fade(*group, 0, kBoxFade).SetOwner(*this);
    StartSequence(SetupCerealBoxsCo());
}

// The boxes stay hidden during the wait and then show in one step, so there is no half-shown row
// to guard with isBusy.
Sequence CerealGame::SetupCerealBoxsCo() {
    co_await Wait(kBoxesWait);
    for (const auto& box : cerealBoxs) SetShown(box, true);
}

void CerealGame::OnCerealSelected(int index) {
    if (isLeaving) return;
    if (!IsChoice(index, cerealBoxs.size(), "cerealBoxs") || !IsChoice(index, cerealSprites.size(), "cerealSprites"))
        return;
    Play(touchSound, kChoiceVolume);
    for (const auto& box : cerealBoxs) SetShown(box, false);
    if (cerealImg) cerealImg->SetSprite(cerealSprites[static_cast<std::size_t>(index)]);
    StartSequence(PlayCerealBoxAnimation());
}

// The moving box keeps its own picture: only the cereal in the bowl shows the choice.
Sequence CerealGame::PlayCerealBoxAnimation() {
    Node* box = cerealBox ? cerealBox->NodePtr() : nullptr;
    if (box) {
        // As with the milk box, the last round's fade left alpha at 0. Here the field is the
        // UIGroup itself, so it is set directly.
        cerealBox->SetAlpha(1);
        box->SetActive(true);
        if (milkBoxMoveTarget) co_await Tweens::Move(*box, milkBoxMoveTarget->Position(), kMove).SetOwner(*this);
        co_await Tweens::Rotate(*box, {0, 0, kTiltDegrees}, kTilt).SetOwner(*this);
    }
    if (UIGroup* group = GroupOf(cerealImg)) {
        group->SetAlpha(0);
        SetShown(cerealImg, true);
        co_await Tweens::Fade(*group, 1, kCerealFill).SetOwner(*this);
    }
    Play(stepSound, kStepVolume);
    StarBurst();
    // Awaited, so the spoon sets off only when the empty box has faded out.
    if (box) co_await Tweens::Fade(*cerealBox, 0, kBoxFade).SetOwner(*this);
    if (Node* s = spoon.Get()) {
        s->SetActive(true);
        if (spoonTarget) co_await Tweens::Move(*s, spoonTarget->Position(), kMove).SetOwner(*this);
    }
    StartSequence(EndGame());
}

// The choices on offer, in turn: the bowls, then the milk boxes once they have all appeared,
// then the cereal boxes; nothing while a choice plays out.
std::optional<Hint> CerealGame::GameHint(int repeat) const {
    if (isBusy) return std::nullopt;
    if (auto bowl = TapOneOf(bowls, repeat, /*stage*/ 0)) return bowl;
    if (auto box = TapOneOf(milkBoxImgs, repeat, /*stage*/ 1)) return box;
    return TapOneOf(cerealBoxs, repeat, /*stage*/ 2);
}

// The refusal also protects the flag: Setup does not clear isBusy, so if the sequence were stopped
// before its last line, milk choices and leaving would stay blocked.
void CerealGame::LeaveGame() {
    if (isBusy) return;   // not while the milk boxes appear
    RoomGame::LeaveGame();
}

// Valid choices run from 0 to size - 1: with 3 entries, 2 passes, while 3 and -1 each give an
// error line and false.
bool CerealGame::IsChoice(int index, std::size_t size, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
    ContentError(*this, "choice " + std::to_string(index) + " is past " + what + " (" + std::to_string(size) +
                            " entries): the tap does nothing");
    return false;
}

}  // namespace zuno
