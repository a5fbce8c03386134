// The bathroom's flow: one fixed chain from the scene's first frame to the house. The mascot
// walks in; a tap on the toilet walks him there, 5 s later the flush close-up shows; the
// flush turns its button, rocks the toilet, vibrates and offers the basin 3 s after the
// press; a tap on the basin walks him there and the curtain changes to the hand-washing
// close-up: twelve soap bubbles grown by the soap, the rinse, the drops dried by the towel;
// then two tooth-brushing close-ups (four and six dirt spots); at the end he walks out and
// the house loads. Steps are chained by tween completions and delayed calls of unscaled
// time, all owned by the flow. The flow hears its cleaning spots (those of its lists and
// of its brushing panels) through their signals, subscribed when it is created. Every tap acts once per visit (the toilet, the flush, the
// basin), every count ends its task once, and the back button leaves at once: it ends every
// pending step, the pulses and the rocking, holds the spots and silences the room's effects,
// so nothing of the room acts or sounds in the house.
// Limits: the flow waits for the curtain by its own 1-s delays, never for its callbacks.
// Depends on the audio service, the curtain, the animators, the pulses, the cleaning spots,
// the vibration service and the tweens.
#pragma once

#include <memory>
#include <vector>

#include "kit/Hint.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/tween/InlineCallback.h"
#include "platform/tween/Tween.h"
#include "rooms/bathroom/Dirty.h"
#include "rooms/bathroom/PunchScale.h"
#include "rooms/bathroom/SoapBubble.h"
#include "rooms/bathroom/WaterDrop.h"

namespace zuno {

class PersonnalHygieneManager : public Component, public HintSource {
public:
    // Seconds, unless the name says otherwise.
    static constexpr float kWalkInSeconds = 2.0f;
    static constexpr float kToToiletSeconds = 1.3f;
    static constexpr float kToBasinSeconds = 3.0f;
    static constexpr float kWalkOutSeconds = 3.0f;
    static constexpr float kOnToiletSeconds = 5.0f;     // on the toilet before the flush close-up
    static constexpr float kButtonTurnSeconds = 0.5f;   // each turn of the flush button
    static constexpr float kButtonPressedDegrees = 17;  // the flush button's second turn, about z
    static constexpr float kRockSeconds = 0.2f;         // each tip of the rocking toilet
    static constexpr float kRockDegrees = 1;            // the toilet tips from -1 to +1 degree
    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr float kStepPause = 1.0f;           // between steps
    static constexpr float kRinsePause = 2.0f;          // from the bubbles' shrink to the drops
    static constexpr int kBubblesNeeded = 12;
    static constexpr int kDirtPhase2 = 4;
    static constexpr int kDirtPhase3 = 6;
    static constexpr Vec3 kEndPlace{0.1f, -3.5f, 0};    // world: where the mascot stands for the ending

    // Set in the scene (fields in the order of the room's description).
    Ref<Node> PopUp;                                    // the hint bubble over the mascot
    Ref<Node> PopUpToilet;                              // the toilet in the hint bubble
    Ref<Node> PopUpBasin;                               // the basin in the hint bubble
    std::shared_ptr<AudioClip> BgMusic;
    std::shared_ptr<AudioClip> toiletFlush;
    std::vector<std::shared_ptr<AudioClip>> completeSFX;   // one drawn after each finished task
    std::shared_ptr<AudioClip> welldone;                // when the mascot leaves
    std::shared_ptr<AudioClip> zunoCuoiStartGame;       // when he has walked in
    std::shared_ptr<AudioClip> cuoiEndGame;             // with welldone
    Ref<Node> Zuno;                                     // the walking root of both figures
    Ref<Node> ZunoBed;                                  // walking and standing in the room
    Ref<Node> ZunoBack;                                 // seen from the back at the toilet and basin
    Ref<Animator> animZunoBed;                          // bool "Walk"
    Ref<Animator> animZunoBack;                         // bool "Toilet"
    bool goHandWashing = false;                         // the basin takes a tap
    bool clickedToilet = false;
    bool clickedBasin = false;
    Vec3 targetPos1;                                    // world: after walking in
    Vec3 targetPos2;                                    // world: in front of the toilet
    Vec3 targetPos3;                                    // world: in front of the basin
    Ref<Node> FlushToiletPanel;                         // the flush close-up
    Ref<Node> Toilet;                                   // the close-up's toilet, rocked after the flush
    Ref<Node> FlushToiletBtn;                           // the flush button, turned when pressed
    Ref<PunchScale> BasinpunchScale;
    Ref<PunchScale> ToiletpunchScale;
    std::shared_ptr<AudioClip> waterSFX;                // the running water
    Ref<Node> HandWashing;                              // the hand-washing close-up
    Ref<Node> Water;                                    // its running water
    std::vector<Ref<SoapBubble>> soapBubbles;           // shrunk away while the water runs
    std::vector<Ref<WaterDrop>> WaterDrops;             // shown after the rinse; all must be dried
    Ref<Node> Towel;                                    // hidden until the rinse is over
    Ref<Node> Soap;                                     // hidden after the rinse
    int numWaterDrop = 0;                               // drops dried so far
    int numBubbles = 0;                                 // bubbles grown so far
    Ref<Node> Phase2;                                   // the first brushing close-up (4 spots)
    int cleanDirty = 0;                                 // spots cleaned in the current brushing phase
    Ref<Node> Phase3;                                   // the second brushing close-up (6 spots)
    Vec3 targetPos4;                                    // world: where the mascot walks out to

    // Kept at run time.
    bool clickedFlush = false;                          // the flush was pressed
    bool isLeaving = false;                             // the room is being left: nothing more acts
    Tween walk;                                         // the mascot's current walk

    // Bound in the scene.
    void ClickToilet();
    void FlushToilet();
    void ClickBasin();
    void BackBtn();

    // The idle reminder's answer (kit/Hint.h): the toilet, the flush lever, the basin (taps),
    // the soap, the towel and the brush over their next spot (rubs); the lever and the tools
    // show their gesture once when their close-up first shows.
    std::optional<Hint> NextHint(int repeat) const override;

    // What the flow hears from its cleaning spots.
    void SoapBubbleOn();
    void CleanedWater();
    void CleanDirty(int phase);
    // Subscribes to a spot: when created, the flow does so for every bubble and drop of its
    // lists and every dirt spot of its brushing panels.
    void Hear(SoapBubble& bubble);
    void Hear(WaterDrop& drop);
    void Hear(Dirty& dirt);

    // The flow's own steps.
    void StartPhase1();
    void StartWashingHand();
    void StartPhase2();
    void StartPhase3();
    void EndPhase();

    static void Describe(Fields<PersonnalHygieneManager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

private:
    using Step = void (PersonnalHygieneManager::*)();
    using Panel = Ref<Node> PersonnalHygieneManager::*;

    void ArriveIn();
    void ArriveAtToilet();
    void Flush();
    void FlushDone();
    void OfferBasin();
    void ArriveAtBasin();
    void Rinse();
    void ShowDrops();
    void WalkedOut();
    void TurnBack(bool onToilet);                       // stops walking and shows the figure seen from the back

    // Walks the mascot to `to` over `seconds` (linear), then runs `arrive`.
    void WalkTo(Vec3 to, float seconds, Step arrive);
    // Turns `node` to `euler` degrees (default ease), then runs `done`; without the node, waits.
    void Turn(const Ref<Node>& node, const char* what, Vec3 euler, float seconds, InlineCallback done);
    void After(float seconds, InlineCallback step);     // a delayed call the flow owns
    // Closes the curtain; 1 s later opens it, switching `from` off (if given) and `to` on.
    void CurtainChange(Panel from, const char* fromName, Panel to, const char* toName);

    void Show(const Ref<Node>& node, const char* what, bool shown);
    void SetParam(const Ref<Animator>& anim, const char* name, bool value);
    void Play(const std::shared_ptr<AudioClip>& clip);
    void CompletionSound();
    void StopRoomSounds(bool always);                   // the effects source, if the room's loop plays (or always)
    void SetLeaving(bool leaving);                      // isLeaving, and the spots held while it is set

    std::vector<Ref<RubbingSpots>> spots_;              // the spots it hears, held while the room is left
};

}  // namespace zuno
