/*
 * Runs the dressing room as one chain: the curtain opens, Zuno walks in, a tap on the wardrobe
 * leads behind the curtain to the outfit panel, then come socks, shoes and the walk out to the
 * house. Curtain, walk and slide callbacks start the next step; within the panels a drop makes a
 * choice and the next button moves on. The visible state doubles as the flow's state: which panel
 * is active decides whether a drop counts and what the idle hint shows, and a shown next button
 * means the stage already has a choice. The outfit chosen last selects the set of socks.
 */
#include "rooms/dressing/ClothManager.h"

#include <string>

#include "core/Clickable.h"
#include "core/ContentError.h"
#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/scene/Single.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace zuno {

namespace {

const char* const kLegL = "Leg L";   // the sprite library's category and label of each leg
const char* const kLegR = "Leg R";

// Names a list entry for an error message: Index("shoesSr", 1) gives "shoesSr[1]".
std::string Index(const char* array, std::size_t i) { return std::string(array) + "[" + std::to_string(i) + "]"; }

// With a size of 3 the ids 0, 1 and 2 pass, while -1 and 3 fail; an empty list accepts no id.
bool InRange(int id, std::size_t size) { return id >= 0 && static_cast<std::size_t>(id) < size; }

}  // namespace

void ClothManager::Describe(Fields<ClothManager>& f) {
    f.Field("bubblePopup", &ClothManager::bubblePopup)
        .Field("zunoTransform", &ClothManager::zunoTransform)
        .Field("zunoAnim", &ClothManager::zunoAnim)
        .State("wardrobeTween", &ClothManager::wardrobeTween)
        .Field("wardrobeTransform", &ClothManager::wardrobeTransform)
        .Field("targetPos1", &ClothManager::targetPos1)
        .Field("outPos", &ClothManager::outPos)
        .Field("tutorialPointer", &ClothManager::tutorialPointer)
        .Field("nextBtn", &ClothManager::nextBtn)
        .Field("outfitChooseGameUI", &ClothManager::outfitChooseGameUI)
        .Field("currentLib", &ClothManager::currentLib)
        .Field("blankLegLibs", &ClothManager::blankLegLibs)
        .Field("dragableOutfits", &ClothManager::dragableOutfits)
        .State("selectedOutfit", &ClothManager::selectedOutfit)
        .Field("sockChooseGameUI", &ClothManager::sockChooseGameUI)
        .Field("sockDatas", &ClothManager::sockDatas)
        .Field("dragableSocks", &ClothManager::dragableSocks)
        .Field("shoesChooseGameUI", &ClothManager::shoesChooseGameUI)
        .Field("dragableShoes", &ClothManager::dragableShoes)
        .Field("shoesSr", &ClothManager::shoesSr)
        .Field("shoesSprites", &ClothManager::shoesSprites)
        .Field("clickSound", &ClothManager::clickSound)
        .Field("laughSound", &ClothManager::laughSound)
        .Field("endSound", &ClothManager::endSound)
        .State("walkKey", &ClothManager::walkKey)
        .State("laughKey", &ClothManager::laughKey)
        .State("isLeaving", &ClothManager::isLeaving)
        .Method("_OnClickWardrobe", &ClothManager::_OnClickWardrobe)
        .Method("_PlayClickSound", &ClothManager::_PlayClickSound)
        .Method("BackBtn", &ClothManager::BackBtn);
}

void ClothManager::OnCreate() { ClaimIfNoneLive(instance_, this); }

// The scene starts behind the closed curtain.
void ClothManager::OnStart() {
    // The wardrobe takes no tap until ShowBubble() turns it on, after the curtain has opened and
    // Zuno has arrived.
    SetWardrobeTapTarget(false);
    if (BubblePopup* bubble = bubblePopup.Get()) bubble->HideBubble(0);
    else ContentError(*this, "bubblePopup is not set");
    ShowPanel(outfitChooseGameUI, "outfitChooseGameUI", false);
    ShowPanel(sockChooseGameUI, "sockChooseGameUI", false);
    ShowNext(false);
    ShowPanel(shoesChooseGameUI, "shoesChooseGameUI", false);
    // Two nested completions keep the order: the walk starts when the curtain reports that it is
    // open, and the bubble waits for the end of the walk.
    OpenCurtain(*this, Guard(*this, [](ClothManager& m) {
        m.ZunoMove(m.targetPos1, kWalkInSeconds, Guard(m, [](ClothManager& arrived) { arrived.ShowBubble(); }));
    }), kCurtainSeconds);
}

// Moves Zuno to a world position with his walk animation on, then runs onDone. An empty onDone is
// allowed. The animator is optional: without it he still moves and the chain still goes on.
void ClothManager::ZunoMove(Vec3 target, float duration, Callback onDone) {
    Animator* anim = zunoAnim.Get();
    if (anim) anim->SetBool(walkKey, true);
    else ContentError(*this, "zunoAnim is not set: Zuno walks without his walk");
    Node* zuno = zunoTransform.Get();
    // Without a node there is no tween to complete, so the walk flag is cleared and onDone runs at
    // once; otherwise the room would stop at this step.
    if (!zuno) {
        ContentError(*this, "zunoTransform is not set: Zuno cannot walk, the room goes on");
        if (anim) anim->SetBool(walkKey, false);
        if (onDone) onDone();
        return;
    }
    // The callback sits behind a pointer so that it fits the tween's small callback storage.
    Tweens::Move(*zuno, target, duration)
        .SetEase(Ease::Flash)
        .OnComplete([this, done = std::make_shared<Callback>(std::move(onDone))] {
            if (Animator* a = zunoAnim.Get()) a->SetBool(walkKey, false);
            if (*done) (*done)();
        })
        .SetOwner(*this);
}

// Zuno has arrived: the bubble shows and the wardrobe invites a tap.
void ClothManager::ShowBubble() {
    if (BubblePopup* bubble = bubblePopup.Get()) bubble->ShowBubble(nullptr);
    SetWardrobeTapTarget(true);
    // The pulse loops without end, so its tween is kept in wardrobeTween for _OnClickWardrobe() to
    // kill.
    if (Node* wardrobe = wardrobeTransform.Get())
        wardrobeTween = Tweens::Scale(*wardrobe, kWardrobePulse, kWardrobePulseSeconds)
                            .SetLoops(-1, LoopType::BackAndForth)
                            .SetOwner(*this);
}

void ClothManager::_OnClickWardrobe() {
    PlaySound(clickSound);
    // The pulse stops at whatever size it has; the punch swings around exactly 1.
    wardrobeTween.Kill();
    // The scale is set back only after the kill, since a pulse still running would write over it.
    if (Node* wardrobe = wardrobeTransform.Get()) {
        wardrobe->SetLocalScale({1, 1, 1});
        Tweens::PunchScale(*wardrobe, kWardrobePunch, kWardrobePunchSeconds, 5, 1).SetOwner(*this);
    }
    // The tap target stays on: the closing curtain's blocker keeps further taps away.
    CloseCurtain(*this, Guard(*this, [](ClothManager& m) { m.StartOutfitChoose(); }), kCurtainSeconds);
}

// Runs behind the closed curtain, so the bubble and the wardrobe vanish unseen.
void ClothManager::StartOutfitChoose() {
    if (BubblePopup* bubble = bubblePopup.Get()) bubble->HideBubble(0);
    // An inactive wardrobe also makes NextHint() pass on to the panels.
    if (Node* wardrobe = wardrobeTransform.Get()) wardrobe->SetActive(false);
    OpenCurtain(*this, Guard(*this, [](ClothManager& m) { m.SetupOutfitChoose(); }), kCurtainSeconds);
}

void ClothManager::SetupOutfitChoose() {
    // The hint runs once, when the panel has slid in; the items take drops at once.
    BringPanelIn(outfitChooseGameUI, "outfitChooseGameUI", Guard(*this, [](ClothManager& m) {
        if (TutorialPointer* hint = m.tutorialPointer.Get()) hint->PlayDragTutorial(kHintFrom, kHintTo, kHintSeconds);
        else ContentError(m, "tutorialPointer is not set: no drag hint");
    }));
    // Registered without waiting for the slide: a drop counts as soon as the panel is active,
    // which BringPanelIn() has already seen to.
    TakeDrops(dragableOutfits, "dragableOutfits", &ClothManager::outfitChooseGameUI, &ClothManager::OnChangeOutfit);
}

// The id is the dropped item's index in dragableOutfits, so that list and blankLegLibs must keep
// the same order: the item at index 2 dresses Zuno in blankLegLibs[2]. A bad id is turned away
// before any sound or change, and the earlier outfit stays selected.
void ClothManager::OnChangeOutfit(int id) {
    if (!InRange(id, blankLegLibs.size()) || !blankLegLibs[static_cast<std::size_t>(id)]) {
        ContentError(*this, "blankLegLibs has no outfit " + std::to_string(id) + " (it has " +
                                std::to_string(blankLegLibs.size()) + "): the choice is skipped");
        return;
    }
    PlaySound(clickSound);
    PlaySound(laughSound);
    // Kept for the sock stage, where it picks the entry of sockDatas.
    selectedOutfit = id;
    if (SpriteLibrary* lib = currentLib.Get()) lib->SetAsset(blankLegLibs[static_cast<std::size_t>(id)]);
    else ContentError(*this, "currentLib is not set: Zuno keeps his clothes");
    Laugh();
    // Only the first choice of the stage shows and binds the button; later ones change the clothes
    // and leave it alone.
    if (!NextShown()) NextButtonStep(&ClothManager::StartSockChoose);
}

// The outfit panel goes off first, which makes its late drops count for nothing.
void ClothManager::StartSockChoose() {
    ShowPanel(outfitChooseGameUI, "outfitChooseGameUI", false);
    ShowPanel(sockChooseGameUI, "sockChooseGameUI", true);
    // The button must be hidden here: OnChangeSock() binds it to the next step only while it is
    // not shown. Left visible, it would still lead to StartSockChoose().
    ShowNext(false);
    BringPanelIn(sockChooseGameUI, "sockChooseGameUI", {});
    TakeDrops(dragableSocks, "dragableSocks", &ClothManager::sockChooseGameUI, &ClothManager::OnChangeSock);
}

// Two indices meet here: with outfit 1 selected, sock 2 takes entry 2 of both LSock() and RSock()
// in sockDatas[1].
void ClothManager::OnChangeSock(int id) {
    const SockSpriteData* socks =
        InRange(selectedOutfit, sockDatas.size()) ? &sockDatas[static_cast<std::size_t>(selectedOutfit)] : nullptr;
    // Both legs need a picture for this id, so Zuno never gets a new sock on one leg only. The
    // null test comes first because the later tests read through the pointer.
    if (!socks || !InRange(id, socks->LSock().size()) || !InRange(id, socks->RSock().size())) {
        ContentError(*this, "sockDatas has no sock " + std::to_string(id) + " for outfit " +
                                std::to_string(selectedOutfit) + ": the choice is skipped");
        return;
    }
    PlaySound(clickSound);
    PlaySound(laughSound);
    // Drawn for the outfit chosen last; a later sock choice replaces both overrides.
    if (SpriteLibrary* lib = currentLib.Get()) {
        lib->AddOverride(socks->LSock()[static_cast<std::size_t>(id)], kLegL, kLegL);
        lib->AddOverride(socks->RSock()[static_cast<std::size_t>(id)], kLegR, kLegR);
    } else {
        ContentError(*this, "currentLib is not set: Zuno keeps his socks");
    }
    if (!NextShown()) NextButtonStep(&ClothManager::StartShoesChoose);
    Laugh();
}

void ClothManager::StartShoesChoose() {
    ShowPanel(sockChooseGameUI, "sockChooseGameUI", false);
    ShowPanel(shoesChooseGameUI, "shoesChooseGameUI", true);
    ShowNext(false);
    BringPanelIn(shoesChooseGameUI, "shoesChooseGameUI", {});
    // Each item gets the picture that OnChangeShoes() will put on Zuno for the same index, so what
    // is dragged matches what he wears. An item beyond the end of shoesSprites keeps its own
    // picture, and its drop is skipped by the range check there.
    for (std::size_t i = 0; i < dragableShoes.size(); ++i) {
        DragableUI* item = dragableShoes[i].Get();
        if (item && i < shoesSprites.size()) item->SetSprite(shoesSprites[i]);
        else if (item) ContentError(*this, "shoesSprites has no picture for " + Index("dragableShoes", i));
    }
    TakeDrops(dragableShoes, "dragableShoes", &ClothManager::shoesChooseGameUI, &ClothManager::OnChangeShoes);
}

void ClothManager::OnChangeShoes(int id) {
    if (!InRange(id, shoesSprites.size())) {
        ContentError(*this, "shoesSprites has no shoes " + std::to_string(id) + " (it has " +
                                std::to_string(shoesSprites.size()) + "): the choice is skipped");
        return;
    }
    PlaySound(clickSound);
    PlaySound(laughSound);
    if (!NextShown()) NextButtonStep(&ClothManager::ZunoMoveOut);
    // One picture serves all entries of shoesSr; an empty entry is reported and the others still
    // change.
    for (std::size_t i = 0; i < shoesSr.size(); ++i) {
        if (WorldSprite* shoe = shoesSr[i].Get()) shoe->SetSprite(shoesSprites[static_cast<std::size_t>(id)]);
        else ContentError(*this, Index("shoesSr", i) + " is empty");
    }
    Laugh();
}

// With the shoes panel and the button hidden, no drop or tap can change the outcome during the
// walk, and NextHint() finds nothing to offer.
void ClothManager::ZunoMoveOut() {
    PlaySound(endSound);
    ShowPanel(shoesChooseGameUI, "shoesChooseGameUI", false);
    ShowNext(false);
    // He ends at z 0, whatever z outPos holds.
    ZunoMove({outPos.x, outPos.y, 0}, kWalkOutSeconds, Guard(*this, [](ClothManager& m) { m.Endgame(); }));
}

void ClothManager::Endgame() { LeaveForHouse(); }

void ClothManager::BackBtn() { LeaveForHouse(); }

// Whatever runs goes on until the house replaces the scene; only a second leave is dropped.
void ClothManager::LeaveForHouse() {
    // The back button and the end of the walk out both come here. If the button is pressed during
    // that walk, the later Endgame() stops at this test.
    if (isLeaving) return;
    isLeaving = true;
    // The callback clears the flag when GoTo() runs it, so that leaving can be asked for again.
    GoTo(*this, "Main Menu", kCurtainSeconds, Guard(*this, [](ClothManager& m) { m.isLeaving = false; }));
}

// Answers from what is on screen, keeping no progress of its own: the wardrobe first, then the
// first panel shown, and nothing while the room is being left.
std::optional<Hint> ClothManager::NextHint(int repeat) const {
    if (isLeaving) return std::nullopt;
    if (Node* wardrobe = wardrobeTransform.Get(); wardrobe && wardrobe->ActiveInHierarchy()) return TapHint(wardrobe, /*stage*/ 0);
    const std::pair<const Ref<UIRect>*, const std::vector<Ref<DragableUI>>*> panels[] = {
        {&outfitChooseGameUI, &dragableOutfits}, {&sockChooseGameUI, &dragableSocks}, {&shoesChooseGameUI, &dragableShoes}};
    // Stages run 1 for outfits, 2 for socks and 3 for shoes. With the sock panel shown and no
    // choice made, the hint drags a sock to Zuno at stage 2; once the next button shows, it is a
    // tap on that button, still at stage 2.
    for (int stage = 1; const auto& [panel, items] : panels) {
        if (PanelShown(*panel)) {
            if (NextShown()) return TapHint(NodeOf(nextBtn.Get()), stage, /*done*/ 1);
            return PickOne(*items, repeat, [](const Node* n) { return n && n->ActiveInHierarchy(); },
                           [&](Node* n) { return DragHint(n, zunoTransform.Get(), stage); });
        }
        ++stage;
    }
    return std::nullopt;
}

void ClothManager::_PlayClickSound() { PlaySound(clickSound); }

void ClothManager::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySFX(clip, 1.0f);
}

// Switches the panel on at kPanelStart and slides it along x only, so its y stays that of
// kPanelStart. Unlike ZunoMove(), a missing target here does not run the callback.
void ClothManager::BringPanelIn(const Ref<UIRect>& panel, const char* what, Callback onIn) {
    UIRect* rect = panel.Get();
    if (!rect) {
        ContentError(*this, std::string(what) + " is not set: no panel to bring in");
        return;
    }
    rect->GetNode().SetActive(true);
    rect->SetAnchoredPosition(kPanelStart);
    Tween slide = Tweens::AnchorPosX(*rect, kPanelInX, kPanelSlideSeconds).SetOwner(*this);
    if (onIn) slide.OnComplete([done = std::make_shared<Callback>(std::move(onIn))] { (*done)(); });
}

void ClothManager::ShowPanel(const Ref<UIRect>& panel, const char* what, bool on) {
    if (UIRect* rect = panel.Get()) rect->GetNode().SetActive(on);
    else ContentError(*this, std::string(what) + " is not set");
}

// A panel that is not set counts as not shown, so drops meant for it change nothing.
bool ClothManager::PanelShown(const Ref<UIRect>& panel) const {
    const UIRect* rect = panel.Get();
    return rect && rect->GetNode().ActiveInHierarchy();
}

// Makes Zuno the drop target of each item and ties its drop to `change` with the item's index. The
// panel is passed as a member pointer and read when the drop happens, not when the listener is
// registered.
void ClothManager::TakeDrops(const std::vector<Ref<DragableUI>>& items, const char* what,
                             Ref<UIRect> ClothManager::*panel, Change change) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        DragableUI* item = items[i].Get();
        if (!item) {
            // An empty entry is skipped but keeps its place: in a list of three with the middle
            // one empty, the last item still reports 2.
            ContentError(*this, Index(what, i) + " is empty");
            continue;
        }
        item->SetTarget(zunoTransform.Get());
        item->DropEventRegisterListener(
            Guard(*this, [dropped = Ref<DragableUI>(item), i, panel, change](ClothManager& m) {
                // The item is reset before the choice is checked, so a late or refused drop sends
                // it back too.
                if (DragableUI* d = dropped.Get()) d->ResetDrag();
                // A drop that lands after its stage is over changes nothing.
                if (m.PanelShown(m.*panel)) (m.*change)(static_cast<int>(i));
            }));
    }
}

// A missing button counts as not shown, so every choice then reaches NextButtonStep() and its
// error report.
bool ClothManager::NextShown() const {
    const Button* next = nextBtn.Get();
    return next && next->GetNode().ActiveInHierarchy();
}

void ClothManager::ShowNext(bool on) {
    if (Button* next = nextBtn.Get()) next->GetNode().SetActive(on);
    else ContentError(*this, "nextBtn is not set: the room cannot go on");
}

// The next button shows, with one punch, on the first choice of a stage and leads to `step`.
void ClothManager::NextButtonStep(Step step) {
    Button* next = nextBtn.Get();
    if (!next) {
        ContentError(*this, "nextBtn is not set: the room cannot go on");
        return;
    }
    next->GetNode().SetActive(true);
    // The earlier stage's listener must go first, or one tap in the sock stage would run
    // StartSockChoose() again along with StartShoesChoose().
    next->onClick.RemoveRuntimeListeners();
    next->onClick.AddListener(Guard(*this, [step](ClothManager& m) { (m.*step)(); }));
    Tweens::PunchScale(next->GetNode(), kNextPunch, kNextPunchSeconds, 2, 1).SetOwner(*this);
}

void ClothManager::SetWardrobeTapTarget(bool on) {
    Node* wardrobe = wardrobeTransform.Get();
    // The Clickable is looked for on the wardrobe's own node.
    Clickable* tap = wardrobe ? wardrobe->Get<Clickable>() : nullptr;
    if (tap) tap->SetEnable(on);
    else ContentError(*this, "wardrobeTransform is not set or has no Clickable");
}

void ClothManager::Laugh() {
    // A missing animator passes silently here, as ZunoMove() has already reported it.
    if (Animator* anim = zunoAnim.Get()) anim->SetTrigger(laughKey);
}

}  // namespace zuno
