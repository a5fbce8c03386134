// The cereal game: the child picks a bowl (it flies to its place on the table), then a milk
// box (it moves above the bowl, tilts and pours) and then a cereal box (the same path, it
// pours cereal); a spoon slides into the bowl and the game ends. No choice is wrong; each
// is offered only once the animation before it is over. While the milk boxes appear one by
// one (`isBusy`) milk choices and the back button do nothing. Sounds go through the hub:
// a choice at volume 2, the milk pouring at 0.3, each pour done at 1.
// Positions are world positions of the elements' nodes, recorded before the first frame
// and restored by every start.
// Depends on the kitchen hub, UI images and groups, the curtain and the tween library.
#pragma once

#include <memory>
#include <vector>

#include "kit/RoomGame.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIGroup.h"

namespace zuno {

class CerealGame : public RoomGame {
public:
    static constexpr float kChoiceVolume = 2.0f;
    static constexpr float kPourVolume = 0.3f;
    static constexpr float kStepVolume = 1.0f;
    static constexpr float kBowlPunchSeconds = 0.25f;
    static constexpr float kBowlDelay = 0.2f;          // seconds before the chosen bowl flies
    static constexpr float kBowlFlight = 1.0f;
    static constexpr float kBowlFade = 1.0f;           // the other bowls fade out
    static constexpr float kBoxesWait = 0.5f;          // before the milk or cereal boxes show
    static constexpr float kMilkBoxGap = 0.2f;         // seconds between two milk boxes showing
    static constexpr float kMove = 0.5f;               // a box or the spoon moving into place
    static constexpr float kTilt = 0.5f;
    static constexpr float kTiltDegrees = 50.0f;
    static constexpr float kMilkFill = 1.0f;
    static constexpr float kCerealFill = 0.5f;
    static constexpr float kBoxFade = 0.5f;

    // Set in the scene. Bowl:
    std::vector<Ref<Image>> bowls;                     // the bowls to choose from, each with a UIGroup
    Ref<Image> realBowl;                               // the bowl at its place; takes the chosen sprite
    // Milk:
    Ref<Image> milk;                                   // the milk in the bowl, with a UIGroup
    Ref<Image> milkBox;                                // the box that moves and pours, with a UIGroup
    std::vector<std::shared_ptr<Sprite>> milkInBowls;  // the milk of each milk choice
    std::vector<Ref<Image>> milkBoxImgs;               // the milk boxes to choose from
    Ref<Node> milkBoxMoveTarget;                       // the pouring place above the bowl
    // Cereal:
    std::vector<std::shared_ptr<Sprite>> cerealSprites;   // the cereal of each cereal choice
    Ref<UIGroup> cerealBox;                            // the box that moves and pours
    Ref<Image> cerealImg;                              // the cereal in the bowl, with a UIGroup
    std::vector<Ref<UIGroup>> cerealBoxs;              // the cereal boxes to choose from
    // Spoon:
    Ref<Node> spoon;
    Ref<Node> spoonTarget;                             // where the spoon rests in the bowl
    // Audios:
    std::shared_ptr<AudioClip> touchSound;             // every choice
    std::shared_ptr<AudioClip> stepSound;              // the milk or the cereal is poured
    std::shared_ptr<AudioClip> milkPourSound;          // the milk starts to pour

    // Kept at run time: world x, y as the scene places them.
    std::vector<Vec2> bowlsPos;
    Vec2 milkBoxOrinPos;
    Vec2 cerealBoxOriginPos;
    Vec2 spoonOriginPos;
    bool isBusy = false;                               // the milk boxes are appearing

    bool CanStart() override;
    void LeaveGame() override;
    void OnBowlSelected(int index);
    void OnMilkSelected(int index);
    void OnCerealSelected(int index);

    static void Describe(Fields<CerealGame>& f);

protected:
    std::optional<Hint> GameHint(int repeat) const override;

protected:
    void OnStart() override;

private:
    void Setup() override;
    Sequence SetupMilkBoxsCo();
    Sequence PlayMilkBoxAnimation();
    Sequence SetupCerealBoxsCo();
    Sequence PlayCerealBoxAnimation();
    void BowlLanded(int index);
    // Whether index lies in an array of `size` choices named `what`; else one error line.
    bool IsChoice(int index, std::size_t size, const char* what);
};

}  // namespace zuno
