// The kitchen hub (the kit's hub, kit/RoomHub.h): shows the main view with its tap targets
// and its idle character (a laugh every 5 s, the first 2 s after the first frame, for the
// life of the scene), opens a game behind the curtain when a tap target is tapped (the game's
// StartGame and the main view off; the dish game's main view goes off first), takes the child
// back to the main view when a game is left (main view on, curtain opening over 1 s, then the
// tap targets on), and returns to "Main Menu" from its back button. A game being left has
// its effects switched off and its running water silenced. One per scene: `Instance`, the
// last created. The tap targets keep the state the scene gives them until the first opening.
// Depends on the kit's hub, the animator and the four games.
#pragma once

#include "kit/RoomHub.h"
#include "platform/anim/Animator.h"

namespace zuno {

class CerealGame;
class CleaningGame;
class DragItemGame;
class WashDishGameManager;

class CookingGameManager : public RoomHub {
    static inline Ref<CookingGameManager> instance_;

public:
    static inline const Ref<CookingGameManager>& Instance = instance_;   // the hub of the loaded kitchen

    static constexpr float kFirstLaugh = 2.0f;   // seconds from the first frame to the first laugh
    static constexpr float kLaughGap = 3.0f;     // seconds after a laugh before the next 2-s wait

    // Set in the scene. Minigames:
    Ref<DragItemGame> dragItemGame;
    Ref<CleaningGame> cleaningGame;
    Ref<WashDishGameManager> washingGame;
    Ref<CerealGame> cerealGame;
    // Main:
    Ref<Node> main;                              // the kitchen's main view; off while a game is open
    // Character:
    Ref<Animator> characterAnim;                 // the kitchen character

    // Kept at run time.
    int laughHash = Animator::KeyOf("Laugh");    // the trigger "Laugh"

    // Bound to the tap targets: each opens one game.
    void StartCleanGame();
    void StartCerealGame();
    void StartWashingGame();
    void StartDragItemGame();

    // Silences what the hub's source still plays (a game being left: its running water).
    void StopSounds();

    static void Describe(Fields<CookingGameManager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;
    std::vector<RoomGame*> Games() override;
    void StartGameBehindCurtain(RoomGame& game) override;
    void ShowRoom() override { SetMain(true); }
    void GameLeaving() override;

private:
    void SetMain(bool on);
    Sequence CharacterIdleAnimation();
};

}  // namespace zuno
