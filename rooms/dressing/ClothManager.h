// The dressing room: one fixed chain of stages from the scene's first frame. Zuno walks in,
// the bubble shows and the wardrobe pulses until it is tapped; behind the curtain the
// wardrobe gives way to the outfit panel, then (by the next button, shown after the first
// choice of each stage) the sock panel and the shoes panel. A piece of clothing dropped on
// Zuno goes back to its panel and dresses him: an outfit replaces his whole sprite library
// (bare legs), socks override his two legs with the sock pictures of the outfit chosen
// last, shoes set his shoe pictures. After the shoes he walks out and the house loads.
// The room is left once: the first of the back button and the end of the walk out closes
// the curtain and loads "Main Menu"; a later one does nothing. Only the shown panel's items
// change Zuno; indices past the content's arrays give one content error and are skipped.
// Sounds go through the audio service, when there is one.
// Depends on the curtain, drag items, tap targets, the tutorial pointer, the audio service,
// the animator, the sprite library, the bubble and the tween library.
#pragma once

#include <memory>
#include <vector>

#include "core/Callback.h"
#include "core/DragableUI.h"
#include "core/TutorialPointer.h"
#include "kit/Hint.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SpriteLibrary.h"
#include "platform/anim/SpriteLibraryAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "platform/world/WorldSprite.h"
#include "rooms/dressing/BubblePopup.h"
#include "rooms/dressing/SockSpriteData.h"

namespace zuno {

class ClothManager : public Component, public HintSource {
    static inline Ref<ClothManager> instance_;

public:
    static inline const Ref<ClothManager>& Instance = instance_;   // the manager of the loaded dressing room

    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr float kWalkInSeconds = 1.0f;
    static constexpr float kWalkOutSeconds = 2.0f;
    static constexpr Vec3 kWardrobePulse{1.1f, 1.1f, 1};   // local scale the wardrobe pulses to
    static constexpr float kWardrobePulseSeconds = 0.5f;    // each way
    static constexpr Vec3 kWardrobePunch{0.1f, 0.1f, 0};    // local scale, when tapped
    static constexpr float kWardrobePunchSeconds = 0.5f;
    static constexpr Vec2 kPanelStart{300, 100};            // canvas pixels: a panel's anchored place before it slides in
    static constexpr float kPanelInX = -450;                // canvas pixels: its anchored x once in
    static constexpr float kPanelSlideSeconds = 0.75f;
    static constexpr Vec2 kHintFrom{620, 40};               // canvas pixels: the drag hint, from the panel...
    static constexpr Vec2 kHintTo{-590, -190};              // ... to Zuno
    static constexpr float kHintSeconds = 1.5f;
    static constexpr Vec3 kNextPunch{0.1f, 0.1f, 0};        // local scale, when the next button shows
    static constexpr float kNextPunchSeconds = 0.25f;

    // "BubblePopup", set in the scene.
    Ref<BubblePopup> bubblePopup;                 // shown when Zuno has arrived
    // "Character", set in the scene.
    Ref<Node> zunoTransform;                      // Zuno's moved node; the drop target of every piece
    Ref<Animator> zunoAnim;                       // bool "isWalking", trigger "Laugh"
    // "Gameplay".
    Tween wardrobeTween;                          // run time: the wardrobe's endless pulse
    Ref<Node> wardrobeTransform;                  // the wardrobe, a world picture with a Clickable
    Vec3 targetPos1;                              // world units: where Zuno stops after walking in
    Vec2 outPos;                                  // world units: where he walks out to (z 0)
    Ref<TutorialPointer> tutorialPointer;         // the drag hint of the outfit stage
    Ref<Button> nextBtn;                          // shown after the first choice of each stage
    // "OutfitGame".
    Ref<UIRect> outfitChooseGameUI;               // the outfit panel
    Ref<SpriteLibrary> currentLib;                // Zuno's sprite library
    std::vector<std::shared_ptr<SpriteLibraryAsset>> blankLegLibs;   // per outfit: Zuno wearing it, bare legs
    std::vector<Ref<DragableUI>> dragableOutfits; // item i is outfit i
    int selectedOutfit = 0;                       // run time: the outfit chosen last
    // "Sock".
    Ref<UIRect> sockChooseGameUI;                 // the sock panel
    std::vector<SockSpriteData> sockDatas;        // per outfit: its legs with each pair of socks
    std::vector<Ref<DragableUI>> dragableSocks;   // item i is sock choice i
    // "Shoes".
    Ref<UIRect> shoesChooseGameUI;                // the shoes panel
    std::vector<Ref<DragableUI>> dragableShoes;   // item i shows shoesSprites[i]
    std::vector<Ref<WorldSprite>> shoesSr;        // Zuno's shoe pictures
    std::vector<std::shared_ptr<Sprite>> shoesSprites;   // per shoe choice
    // "Audios", set in the scene.
    std::shared_ptr<AudioClip> clickSound;
    std::shared_ptr<AudioClip> laughSound;        // every change of clothes
    std::shared_ptr<AudioClip> endSound;          // Zuno starts to walk out
    // "AnimationKey", fixed at construction.
    int walkKey = Animator::KeyOf("isWalking");
    int laughKey = Animator::KeyOf("Laugh");
    // Kept at run time.
    bool isLeaving = false;                       // the curtain is closing for the house

    // Zuno walks to `target` (world) over `duration` seconds, then onDone (may be empty).
    void ZunoMove(Vec3 target, float duration, Callback onDone);
    void _OnClickWardrobe();                      // bound to the wardrobe's tap target
    void _PlayClickSound();                       // bound to controls of the scene
    void BackBtn();                               // bound to the back button
    // The idle reminder's answer (kit/Hint.h): the wardrobe while it takes a tap; in a panel, a
    // piece dragged onto Zuno (each in turn) until the first choice, then the next button.
    std::optional<Hint> NextHint(int repeat) const override;

    static void Describe(Fields<ClothManager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    using Change = void (ClothManager::*)(int id);
    using Step = void (ClothManager::*)();

    void ShowBubble();
    void StartOutfitChoose();
    void SetupOutfitChoose();
    void OnChangeOutfit(int id);
    void StartSockChoose();
    void OnChangeSock(int id);
    void StartShoesChoose();
    void OnChangeShoes(int id);
    void ZunoMoveOut();
    void Endgame();
    void PlaySound(const std::shared_ptr<AudioClip>& clip);

    void LeaveForHouse();                         // the curtain closes, then "Main Menu"; once
    void BringPanelIn(const Ref<UIRect>& panel, const char* what, Callback onIn);
    void ShowPanel(const Ref<UIRect>& panel, const char* what, bool on);
    bool PanelShown(const Ref<UIRect>& panel) const;
    // Each item of `items` targets Zuno; a drop on him resets it and runs `change` with its
    // index, while `panel` is shown.
    void TakeDrops(const std::vector<Ref<DragableUI>>& items, const char* what, Ref<UIRect> ClothManager::*panel,
                   Change change);
    bool NextShown() const;
    void ShowNext(bool on);
    void NextButtonStep(Step step);
    void SetWardrobeTapTarget(bool on);
    void Laugh();
};

}  // namespace zuno
