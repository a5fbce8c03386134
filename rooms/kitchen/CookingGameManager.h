// The kitchen hub: shows the main view with its tap targets and its idle character (a laugh
// every 5 s, the first 2 s after the first frame, for the life of the scene), opens a game
// behind the curtain when a tap target is tapped (click, tap targets off, curtain closing
// over 1 s, then the game's StartGame and the main view off), takes the child back to the
// main view when a game is left (main view on, curtain opening over 1 s, then the tap
// targets on), owns the effects and the audio source that every kitchen game uses, and
// returns to "Main Menu" from its back button. One per scene: `Instance`, the last created.
// A game the scene does not give (or cannot be played) is not opened: one content error
// line, and the kitchen stays as it is.
// Depends on the curtain, tap targets, an audio source, the animator and particle effects.
#pragma once

#include <memory>
#include <vector>

#include "core/Clickable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/scene/Component.h"

namespace zuno {

class CerealGame;
class CleaningGame;
class DragItemGame;
class KitchenGame;
class WashDishGameManager;

class CookingGameManager : public Component {
    static inline Ref<CookingGameManager> instance_;

public:
    static inline const Ref<CookingGameManager>& Instance = instance_;   // the hub of the loaded kitchen

    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr float kFirstLaugh = 2.0f;   // seconds from the first frame to the first laugh
    static constexpr float kLaughGap = 3.0f;     // seconds after a laugh before the next 2-s wait

    // Set in the scene. VFXs:
    Ref<ParticleEffect> starParticle;            // a short star burst after each step of a game
    Ref<Node> successParticle;                   // the success effect when a game is finished
    // Minigames:
    Ref<DragItemGame> dragItemGame;
    Ref<CleaningGame> cleaningGame;
    Ref<WashDishGameManager> washingGame;
    Ref<CerealGame> cerealGame;
    // Main:
    Ref<Node> main;                              // the kitchen's main view; off while a game is open
    // Clickables:
    std::vector<Ref<Clickable>> clickables;      // the tap targets, switched together
    // Audio:
    Ref<AudioSource> sfxSource;                  // every kitchen sound is played once on it
    std::shared_ptr<AudioClip> finishSound;      // a game is finished
    std::shared_ptr<AudioClip> clickSound;       // a game is started; the back button
    // Character:
    Ref<Animator> characterAnim;                 // the kitchen character

    // Kept at run time.
    int laughHash = Animator::KeyOf("Laugh");    // the trigger "Laugh"
    bool isLeaving = false;                      // the back button was pressed

    // Bound to the tap targets: each opens one game.
    void StartCleanGame();
    void StartCerealGame();
    void StartWashingGame();
    void StartDragItemGame();
    // Bound to the back button: leaves for the house.
    void BackBtn();

    // Reached by the games through Instance.
    void DisableAllVfx();
    void PlayStarParticle();
    void PlaySuccessParticle();
    void PlayFinishSound();
    void PlayClickSound();
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume);
    // Silences what the hub's source still plays (a game being left: its running water).
    void StopSounds();
    void BackToMain();

    static void Describe(Fields<CookingGameManager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Click, tap targets off, curtain closing; then the game's StartGame and the main view
    // off (in the order mainFirst gives).
    void OpenGame(KitchenGame* game, const char* field, bool mainFirst);
    void EnableMain() { SetMain(true); }
    void DisableMain() { SetMain(false); }
    void SetMain(bool on);
    void EnableClickables() { SetClickables(true); }
    void DisableClickables() { SetClickables(false); }
    void SetClickables(bool on);
    void Restart(Node* effect, const char* what);   // off and on again
    Sequence CharacterIdleAnimation();
};

}  // namespace zuno
