// The house menu: plays the house music, opens the curtain, pans the camera across the
// house once per run of the app, walks the mascot between the two halves with the arrows
// while the camera follows, and loads a room's scene when a door is tapped. While an
// animation runs (`isBusy`) taps on arrows and doors are dropped without a sound.
// The doors come from the scene's list of rooms (`rooms`): when the menu is created it puts
// up one door per room on its half, in the list's order, and fills `sceneNames` and `doors`
// from it; door k calls OnDoorSelect(k).
// Limits: the menu becomes free only when the scene's curtain has opened.
// Depends on the audio service (optional), the curtain, the animator, the main camera, the
// tween library, and the world's pictures and colliders for the doors.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Clickable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace zuno {

// The two halves of the house, as `camXPostitions` and `halves` index them.
enum class HouseHalf { Left, Right };
template <> struct EnumNames<HouseHalf> {
    static const std::vector<std::pair<HouseHalf, const char*>>& List();
};

// One room of the house: the scene its door loads, the door's picture (its pivot where the
// door stands; the picture is also what a tap hits) and the half the door stands in.
struct HouseRoom {
    std::string scene;
    std::shared_ptr<Sprite> door;
    HouseHalf half = HouseHalf::Left;

    static void Describe(Fields<HouseRoom>& f);
};

// Where a half's doors stand, in world units from the half's centre: one door at `from`;
// more spread evenly from `from` to `to`, all shrunk alike when they would come closer than
// kDoorGap (never below kSmallestDoor). `y` is where their pictures' pivots stand (the
// bottom of a door).
struct DoorRow {
    float from = 0;
    float to = 0;
    float y = 0;

    static void Describe(Fields<DoorRow>& f);
};

class MainMenu : public Component {
public:
    static constexpr float kZunoOffset = 5.15f;      // world units the mascot stands left of the camera
    static constexpr float kWalkSeconds = 2.0f;
    static constexpr float kCameraSeconds = 1.0f;    // the camera following an arrow
    static constexpr float kPanSeconds = 1.5f;       // each way of the first look
    static constexpr float kPanPause = 0.5f;         // seconds on the right half during the first look
    static constexpr float kCurtainIn = 2.0f;
    static constexpr float kCurtainOut = 1.0f;
    static constexpr float kArrowBob = 70.0f;        // anchored x (canvas pixels) the arrows bob to
    static constexpr float kArrowBobSeconds = 0.5f;
    static constexpr float kDoorGap = 0.3f;          // world units kept between two doors of a crowded half
    static constexpr float kSmallestDoor = 0.5f;     // the scale a crowded half's doors shrink to at most
    static constexpr int kDoorDrawOrder = 1;         // over the halves' pictures (0), under Zuno (10 and up)

    // Set in the scene.
    std::shared_ptr<AudioClip> bgm;                  // the house music
    std::shared_ptr<AudioClip> touchSfx;             // arrow and door taps
    std::vector<HouseRoom> rooms;                    // the rooms, by door index
    std::vector<Ref<Node>> halves;                   // [0] left, [1] right: the node each half's doors stand on
    DoorRow doorRow;                                 // where a half's doors stand on it
    Ref<Animator> zunoAnim;                          // the mascot's animator; its parent node moves
    std::vector<float> camXPostitions;               // world x: [0] left half (start), [1] right half
    std::vector<Ref<Node>> arrows;                   // [0] left arrow, [1] right arrow, each with a UIRect

    // Kept at run time.
    std::vector<std::string> sceneNames;             // the room scene of each door index, from `rooms`
    std::vector<Ref<Clickable>> doors;               // the door of each index (empty where it could not be made)
    Ref<Node> zunoTransform;                         // the mascot's moved and flipped node
    Ref<Node> cam;                                   // the main camera's node
    bool isBusy = false;                             // taps are dropped while true
    int walkAnimHash = Animator::KeyOf("Walk");      // the animator's bool "Walk"
    static inline bool firstPlay = false;            // the first look has run in this process

    void OnLeftArrow();
    void OnRightArrow();
    void OnDoorSelect(int index);

    static void Describe(Fields<MainMenu>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void BuildDoors();
    // Door k on its half at `at`, shrunk by `scale`; nullptr with an error line when it cannot be made.
    Clickable* MakeDoor(std::size_t k, Node& half, Vec3 at, float scale);
    void FirstlookCheck();
    Sequence PlayFirstlookAnimation();
    Sequence LeftArrowCo();
    Sequence RightArrowCo();
    void SetBusy() { isBusy = true; }
    void SetFree() { isBusy = false; }

    void PlayTouch(float volume);
    void SetWalking(bool walking);
    bool CameraXOfHalf(std::size_t half, float& x);          // camXPostitions[half], or false with an error line
    Tween MoveX(const Ref<Node>& node, const char* what, float x, float seconds);   // empty: nothing to move
    Node* Arrow(std::size_t i);                      // arrows[i], or nullptr with an error line
    void ShowArrows(bool left, bool right);
};

}  // namespace zuno
