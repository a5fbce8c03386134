// The house menu: plays the house music, opens the curtain, pans the camera across the
// house once per run of the app, walks the mascot between the two halves with the arrows
// while the camera follows, and loads a room's scene when a door is tapped. While an
// animation runs (`isBusy`) taps on arrows and doors are dropped without a sound.
// Limits: the menu becomes free only when the scene's curtain has opened.
// Depends on the audio service (optional), the curtain, the animator, the main camera and
// the tween library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Clickable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace zuno {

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

    // Set in the scene.
    std::shared_ptr<AudioClip> bgm;                  // the house music
    std::shared_ptr<AudioClip> touchSfx;             // arrow and door taps
    std::vector<std::string> sceneNames;             // the room scene of each door index
    Ref<Animator> zunoAnim;                          // the mascot's animator; its parent node moves
    std::vector<Ref<Clickable>> doors;               // bound to OnDoorSelect in the scene; not read here
    std::vector<float> camXPostitions;               // world x: [0] left half (start), [1] right half
    std::vector<Ref<Node>> arrows;                   // [0] left arrow, [1] right arrow, each with a UIRect

    // Kept at run time.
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
    void OnStart() override;

private:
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
