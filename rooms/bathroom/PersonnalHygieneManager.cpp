/*
 * Runs the bathroom as one chain of timed steps: walk in, toilet and flush, basin, hand washing,
 * two brushing phases, walk out. Each step starts a tween or a delayed call whose completion
 * starts the next, while presses and the spots' reports move the chain on where the child must
 * act. Flags and counters such as `clickedToilet`, `goHandWashing` and `numBubbles` gate those
 * entries, and NextHint reads the same flags and the panels' visibility to say what is due.
 * Everything started here is owned by this component, so BackBtn can end it in one call and leave
 * from any step.
 */
#include "rooms/bathroom/PersonnalHygieneManager.h"

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/services/Vibration.h"
#include "platform/tween/Tweens.h"

namespace zuno {

using M = PersonnalHygieneManager;

void M::Describe(Fields<M>& f) {
    f.Field("PopUp", &M::PopUp)
        .Field("PopUpToilet", &M::PopUpToilet)
        .Field("PopUpBasin", &M::PopUpBasin)
        .Field("BgMusic", &M::BgMusic)
        .Field("toiletFlush", &M::toiletFlush)
        .Field("completeSFX", &M::completeSFX)
        .Field("welldone", &M::welldone)
        .Field("zunoCuoiStartGame", &M::zunoCuoiStartGame)
        .Field("cuoiEndGame", &M::cuoiEndGame)
        .Field("Zuno", &M::Zuno)
        .Field("ZunoBed", &M::ZunoBed)
        .Field("ZunoBack", &M::ZunoBack)
        .Field("animZunoBed", &M::animZunoBed)
        .Field("animZunoBack", &M::animZunoBack)
        .Field("goHandWashing", &M::goHandWashing)
        .Field("clickedToilet", &M::clickedToilet)
        .Field("clickedBasin", &M::clickedBasin)
        .Field("targetPos1", &M::targetPos1)
        .Field("targetPos2", &M::targetPos2)
        .Field("targetPos3", &M::targetPos3)
        .Field("FlushToiletPanel", &M::FlushToiletPanel)
        .Field("Toilet", &M::Toilet)
        .Field("FlushToiletBtn", &M::FlushToiletBtn)
        .Field("BasinpunchScale", &M::BasinpunchScale)
        .Field("ToiletpunchScale", &M::ToiletpunchScale)
        .Field("waterSFX", &M::waterSFX)
        .Field("HandWashing", &M::HandWashing)
        .Field("Water", &M::Water)
        .Field("soapBubbles", &M::soapBubbles)
        .Field("WaterDrops", &M::WaterDrops)
        .Field("Towel", &M::Towel)
        .Field("Soap", &M::Soap)
        .Field("numWaterDrop", &M::numWaterDrop)
        .Field("numBubbles", &M::numBubbles)
        .Field("Phase2", &M::Phase2)
        .Field("cleanDirty", &M::cleanDirty)
        .Field("Phase3", &M::Phase3)
        .Field("targetPos4", &M::targetPos4)
        .State("clickedFlush", &M::clickedFlush)
        .State("isLeaving", &M::isLeaving)
        .State("walk", &M::walk)
        .Method("ClickToilet", &M::ClickToilet)
        .Method("FlushToilet", &M::FlushToilet)
        .Method("ClickBasin", &M::ClickBasin)
        .Method("BackBtn", &M::BackBtn);
}

// ---- the spots ----------------------------------------------------------------------------

void M::OnCreate() {
    // An empty entry is passed over without a message here; Rinse and ShowDrops report it by its
    // index when they reach it.
    for (const Ref<SoapBubble>& bubble : soapBubbles)
        if (bubble) Hear(*bubble);
    for (const Ref<WaterDrop>& drop : WaterDrops)
        if (drop) Hear(*drop);
    // No field lists the dirt spots: they are found below the two brushing panels, so a Dirty
    // placed elsewhere is neither counted nor held while leaving.
    for (const Ref<Node>* panel : {&Phase2, &Phase3})
        if (const Node* p = panel->Get()) ForEachBelow<Dirty>(*p, [this](Dirty& dirt) { Hear(dirt); });
}

// Each Hear does two things that belong together: it subscribes to the spot's report, and it adds
// the spot to `spots_`, the list SetLeaving goes through. The index that comes with the report is
// dropped, as only the number of reports counts.
void M::Hear(SoapBubble& bubble) {
    bubble.spotCleaned.Connect(*this, [](M& m, int) { m.SoapBubbleOn(); });
    spots_.emplace_back(&bubble);
}

void M::Hear(WaterDrop& drop) {
    drop.spotCleaned.Connect(*this, [](M& m, int) { m.CleanedWater(); });
    spots_.emplace_back(&drop);
}

// The signal lives on the spot, so the spot outlives every call it makes.
void M::Hear(Dirty& dirt) {
    // The phase is read from the spot when it reports, not when it is subscribed.
    dirt.spotCleaned.Connect(*this, [d = &dirt](M& m, int) { m.CleanDirty(d->phase); });
    spots_.emplace_back(&dirt);
}

// The flag turns away presses and reports in this class, and Hold passes the same state to the
// spots. Change `isLeaving` through here only, or the two disagree. Spots that no longer exist are
// skipped.
void M::SetLeaving(bool leaving) {
    isLeaving = leaving;
    for (const Ref<RubbingSpots>& spot : spots_)
        if (RubbingSpots* s = spot.Get()) s->Hold(leaving);
}

// ---- 1. walking in ------------------------------------------------------------------------

void M::OnStart() {
    OpenCurtain(*this, {}, kCurtainSeconds);
    StartPhase1();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBGMusic(BgMusic);
}

void M::StartPhase1() {
    Show(PopUp, "PopUp", false);
    WalkTo(targetPos1, kWalkInSeconds, &M::ArriveIn);
}

// Clears the "Walk" that WalkTo set; each arrival has to do this itself, here or through TurnBack.
void M::ArriveIn() {
    Play(zunoCuoiStartGame);
    SetParam(animZunoBed, "Walk", false);
}

// ---- 2. the toilet and the flush ----------------------------------------------------------

void M::ClickToilet() {
    // The press is taken during the walk in as well, so the child need not wait for the mascot to
    // arrive.
    if (isLeaving || clickedToilet) return;
    if (PunchScale* pulse = ToiletpunchScale.Get()) pulse->OffAnimation();
    else ContentError(*this, "ToiletpunchScale is not set: no pulse to stop");
    clickedToilet = true;
    Show(PopUp, "PopUp", false);
    walk.Kill();   // a walk in still under way ends here, so only one walk moves the mascot
    WalkTo(targetPos2, kToToiletSeconds, &M::ArriveAtToilet);
}

// The flush panel appears only after the sitting time, and until then NextHint has nothing to
// offer.
void M::ArriveAtToilet() {
    TurnBack(true);
    After(kOnToiletSeconds, [this] { Show(FlushToiletPanel, "FlushToiletPanel", true); });
}

// Once per visit: a second press while the first flush runs does nothing.
void M::FlushToilet() {
    if (isLeaving || clickedFlush) return;
    clickedFlush = true;
    // The button turns twice: to 0 degrees here, then to its pressed angle in Flush, and the end
    // of the second turn leads to FlushDone.
    Turn(FlushToiletBtn, "FlushToiletBtn", {0, 0, 0}, kButtonTurnSeconds, [this] { Flush(); });
}

void M::Flush() {
    Play(toiletFlush);
    // The toilet tips to -1 degree, then from -1 to +1 every 0.2 s until the room is left.
    if (Node* toilet = Toilet.Get()) {
        // The loop starts from the angle the node has when the first turn ends, so it must be
        // started in that completion: started at once, it would run from the resting angle instead
        // of -1. The loop has no end of its own, which is why it needs the owner. `Toilet` is read
        // again because the node may have gone in between.
        Tweens::Rotate(*toilet, {0, 0, -kRockDegrees}, kRockSeconds).SetOwner(*this).OnComplete([this] {
            if (Node* t = Toilet.Get())
                Tweens::Rotate(*t, {0, 0, kRockDegrees}, kRockSeconds).SetLoops(-1, LoopType::Restart).SetOwner(*this);
        });
    } else {
        ContentError(*this, "Toilet is not set: nothing to rock");
    }
    if (Vibration* vibration = GetEngine().Service<Vibration>()) vibration->Vibrate();
    // This turn, not the rocking, carries the flow on, so a missing toilet costs only the
    // picture's movement.
    Turn(FlushToiletBtn, "FlushToiletBtn", {0, 0, kButtonPressedDegrees}, kButtonTurnSeconds, [this] { FlushDone(); });
}

// Two pauses follow one another: the first ends with the panel hidden and the mascot facing front
// again, the second with the basin offered.
void M::FlushDone() {
    CompletionSound();
    After(kStepPause, [this] {
        Show(FlushToiletPanel, "FlushToiletPanel", false);
        Show(ZunoBack, "ZunoBack", false);
        Show(ZunoBed, "ZunoBed", true);
        After(kStepPause, [this] { OfferBasin(); });
    });
}

void M::OfferBasin() {
    Show(PopUp, "PopUp", true);
    Show(PopUpBasin, "PopUpBasin", true);
    Show(PopUpToilet, "PopUpToilet", false);
    // Opens the gate that ClickBasin tests; a press on the basin before this does nothing.
    goHandWashing = true;
    if (PunchScale* pulse = BasinpunchScale.Get()) pulse->CallAnimation();
    else ContentError(*this, "BasinpunchScale is not set: the basin does not pulse");
}

// ---- 3. the basin and hand washing --------------------------------------------------------

void M::ClickBasin() {
    // A missing pulse is not reported here, since OfferBasin reports it.
    if (isLeaving || !goHandWashing || clickedBasin) return;
    if (PunchScale* pulse = BasinpunchScale.Get()) pulse->OffAnimation();
    clickedBasin = true;
    Show(PopUp, "PopUp", false);
    WalkTo(targetPos3, kToBasinSeconds, &M::ArriveAtBasin);
}

void M::ArriveAtBasin() {
    TurnBack(false);
    After(kStepPause, [this] { StartWashingHand(); });
}

// With no panel to leave, the null `from` makes CurtainChange skip the hiding.
void M::StartWashingHand() { CurtainChange(nullptr, nullptr, &M::HandWashing, "HandWashing"); }

// The rinse runs once, at the twelfth bubble; later reports only count.
void M::SoapBubbleOn() {
    if (isLeaving) return;
    // Equality, not "at least", keeps the rinse from being scheduled again by a thirteenth report.
    if (++numBubbles != kBubblesNeeded) return;
    Show(Water, "Water", true);
    Play(waterSFX);
    After(kStepPause, [this] { Rinse(); });
}

void M::Rinse() {
    // An empty entry is reported and the loop goes on, so the other bubbles are still switched
    // off.
    for (std::size_t i = 0; i < soapBubbles.size(); ++i) {
        if (SoapBubble* bubble = soapBubbles[i].Get()) bubble->SoapBubbleOff();
        else ContentError(*this, "soapBubbles[" + std::to_string(i) + "] is empty");
    }
    CompletionSound();
    After(kRinsePause, [this] { ShowDrops(); });
}

void M::ShowDrops() {
    for (std::size_t i = 0; i < WaterDrops.size(); ++i) {
        if (WaterDrop* drop = WaterDrops[i].Get()) drop->WaterDropOn();
        else ContentError(*this, "WaterDrops[" + std::to_string(i) + "] is empty");
    }
    Show(Water, "Water", false);
    Show(Soap, "Soap", false);
    // The visible towel is also what NextHint uses to tell drying from soaping.
    Show(Towel, "Towel", true);
}

void M::CleanedWater() {
    if (isLeaving) return;
    // The target is the length of the list, so every entry must hold a drop that reports. With 5
    // entries, the fifth report moves on to brushing.
    if (++numWaterDrop != static_cast<int>(WaterDrops.size())) return;
    CompletionSound();
    After(kStepPause, [this] { StartPhase2(); });
}

// ---- 4. brushing --------------------------------------------------------------------------

void M::StartPhase2() { CurtainChange(&M::HandWashing, "HandWashing", &M::Phase2, "Phase2"); }

// One counter serves both brushing phases. A report with a phase other than 2 or 3 is ignored
// without being counted, and the equality tests let each phase end once, at its exact count.
void M::CleanDirty(int phase) {
    if (isLeaving || (phase != 2 && phase != 3)) return;
    ++cleanDirty;
    if (phase == 2 && cleanDirty == kDirtPhase2) {
        CompletionSound();
        After(kStepPause, [this] {
            StartPhase3();
            // Phase 3 must count from zero. The reset runs in the same step that starts the
            // curtain, so it is done before the Phase3 panel is switched on one curtain time
            // later.
            cleanDirty = 0;
        });
    } else if (phase == 3 && cleanDirty == kDirtPhase3) {
        CompletionSound();
        After(kStepPause, [this] { EndPhase(); });
    }
}

void M::StartPhase3() { CurtainChange(&M::Phase2, "Phase2", &M::Phase3, "Phase3"); }

// ---- 5. the end ---------------------------------------------------------------------------

void M::EndPhase() {
    // The mascot is put in place and turned to the front while the curtain closes; the brushing
    // panel stays until the closing time is over.
    CloseCurtain(*this, {}, kCurtainSeconds);
    if (Node* zuno = Zuno.Get()) zuno->SetPosition(kEndPlace);
    Show(ZunoBack, "ZunoBack", false);
    Show(ZunoBed, "ZunoBed", true);
    SetParam(animZunoBed, "Walk", false);
    After(kCurtainSeconds, [this] {
        OpenCurtain(*this, {}, kCurtainSeconds);
        Show(Phase3, "Phase3", false);
        // This pause runs from the moment the curtain starts to open, not from when it is fully
        // open.
        After(kStepPause, [this] {
            Play(welldone);
            Play(cuoiEndGame);
            WalkTo(targetPos4, kWalkOutSeconds, &M::WalkedOut);
        });
    });
}

// "Walk" stays true: he is seen walking off as the curtain closes; the house loads when it
// has closed, and the room's tweens end with its scene.
void M::WalkedOut() {
    GoTo(*this, "Main Menu", kCurtainSeconds, Guard(*this, [](M& m) { m.SetLeaving(false); }));
}

// At once, from any state; nothing of the room acts or sounds afterwards.
void M::BackBtn() {
    if (isLeaving) return;
    // Set before anything is stopped, so presses and spot reports are already refused while the
    // rest is taken down. The sounds are stopped after the steps, so no pending step is left to
    // start another.
    SetLeaving(true);
    EndAllStarted();   // pending steps, walks, the flush button and the toilet's rocking
    for (const Ref<PunchScale>* pulse : {&ToiletpunchScale, &BasinpunchScale})
        if (PunchScale* p = pulse->Get()) p->OffAnimation();
    StopRoomSounds(true);
    GoTo(*this, "Main Menu", 0, Guard(*this, [](M& m) { m.SetLeaving(false); }));
}

// The scene is going: a rubbing loop still playing stops with it.
void M::OnDisable() { StopRoomSounds(false); }

// ---- the idle reminder's answer -----------------------------------------------------------

std::optional<Hint> M::NextHint(int) const {
    // The tests follow the order of the flow and the first match answers. For example, after the
    // flush is pressed `clickedToilet` and `clickedFlush` are true but `goHandWashing` is still
    // false and no panel matches, so there is no hint until OfferBasin runs. A new stage belongs
    // at its place in both the enum and the tests.
    enum Stage { kToilet, kFlush, kBasin, kSoap, kTowel, kBrush1, kBrush2 };
    // Tests the whole hierarchy: a panel that is switched on below a switched-off parent does not
    // count as shown.
    const auto shown = [](const Ref<Node>& n) { return n && n->ActiveInHierarchy(); };
    if (isLeaving) return std::nullopt;
    if (!clickedToilet) return TapHint(ToiletpunchScale ? ToiletpunchScale->NodePtr() : nullptr, kToilet);
    if (shown(FlushToiletPanel) && !clickedFlush) {
        std::optional<Hint> h = TapHint(FlushToiletBtn.Get(), kFlush);
        // TapHint may return nothing, so the cue is set only on a hint that exists.
        if (h) h->cue = true;
        return h;
    }
    if (goHandWashing && !clickedBasin) return TapHint(BasinpunchScale ? BasinpunchScale->NodePtr() : nullptr, kBasin);
    // ShowDrops swaps soap for towel within this same panel, so the towel's visibility separates
    // the two stages: 3 while soaping, 4 while drying.
    if (shown(HandWashing)) return NextRub(GetEngine(), shown(Towel) ? kTowel : kSoap, /*cue*/ true);
    if (shown(Phase2)) return NextRub(GetEngine(), kBrush1, /*cue*/ true);
    if (shown(Phase3)) return NextRub(GetEngine(), kBrush2, /*cue*/ true);
    return std::nullopt;
}

// ---- helpers ------------------------------------------------------------------------------

void M::TurnBack(bool onToilet) {
    // Swaps the front figure for the back one in a single step, so they are not both shown.
    // `onToilet` picks the back figure's pose: true at the toilet, false at the basin.
    SetParam(animZunoBed, "Walk", false);
    Show(ZunoBack, "ZunoBack", true);
    Show(ZunoBed, "ZunoBed", false);
    SetParam(animZunoBack, "Toilet", onToilet);
}

void M::WalkTo(Vec3 to, float seconds, Step arrive) {
    SetParam(animZunoBed, "Walk", true);
    if (Node* zuno = Zuno.Get()) {
        // The handle is kept so that ClickToilet can cut the walk in short. Linear easing keeps
        // the pace even over the whole way.
        walk = Tweens::Move(*zuno, to, seconds).SetEase(Ease::Linear).SetOwner(*this).OnComplete([this, arrive] {
            (this->*arrive)();
        });
    } else {
        ContentError(*this, "Zuno is not set: nothing walks, the flow goes on");
        // Without the mascot the arrival still runs after the same time, so the later steps keep
        // their timing.
        After(seconds, [this, arrive] { (this->*arrive)(); });
    }
}

// `done` runs after `seconds` whether or not the node exists; it is moved into just one of the two
// branches.
void M::Turn(const Ref<Node>& node, const char* what, Vec3 euler, float seconds, InlineCallback done) {
    if (Node* n = node.Get()) {
        Tweens::Rotate(*n, euler, seconds).SetOwner(*this).OnComplete(std::move(done));
    } else {
        ContentError(*this, std::string(what) + " is not set: nothing turns, the flow goes on");
        After(seconds, std::move(done));
    }
}

// Steps capture a bare `this`, so the owner is what ties them to this component; a delayed call
// made without it would escape EndAllStarted in BackBtn.
void M::After(float seconds, InlineCallback step) { Tweens::DelayedCall(seconds, std::move(step)).SetOwner(*this); }

// Panels are passed as pointers to members, so each reference is read when the curtain has closed,
// not at the call. The names are kept as bare pointers until then and must outlive the wait, as
// string literals do.
void M::CurtainChange(Panel from, const char* fromName, Panel to, const char* toName) {
    CloseCurtain(*this, {}, kCurtainSeconds);
    After(kCurtainSeconds, [this, from, fromName, to, toName] {
        OpenCurtain(*this, {}, kCurtainSeconds);
        // The swap happens in the step that starts the opening, so the old panel is not seen to
        // vanish beforehand.
        if (from) Show(this->*from, fromName, false);
        Show(this->*to, toName, true);
    });
}

// A missing node is reported and the caller carries on: a gap in the scene costs a picture, not
// the flow.
void M::Show(const Ref<Node>& node, const char* what, bool shown) {
    if (Node* n = node.Get()) n->SetActive(shown);
    else ContentError(*this, std::string(what) + " is not set");
}

void M::SetParam(const Ref<Animator>& anim, const char* name, bool value) {
    if (Animator* a = anim.Get()) a->SetBool(name, value);
    else ContentError(*this, std::string("no animator for \"") + name + "\"");
}

void M::Play(const std::shared_ptr<AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySFX(clip, 1.0f);
}

// Any clip of the list may be drawn, the last one included.
void M::CompletionSound() {
    if (completeSFX.empty()) {
        ContentError(*this, "completeSFX is empty: no completion sound");
        return;
    }
    // The upper bound is exclusive: with 3 clips the draw gives 0, 1 or 2. The early return above
    // keeps an empty list from being indexed.
    Play(completeSFX[static_cast<std::size_t>(GetEngine().random.Range(0, static_cast<int>(completeSFX.size())))]);
}

// Stops the effects source only; the background music is not touched here. With `always` false, as
// when the component is disabled, a source that is not playing is left alone.
void M::StopRoomSounds(bool always) {
    const SoundManager* sound = SoundManager::instance.Get();
    AudioSource* effects = sound ? sound->sfxSource.Get() : nullptr;
    if (effects && (always || effects->IsPlaying())) effects->Stop();
}

}  // namespace zuno
