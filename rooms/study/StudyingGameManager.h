// The study room's hub: shows the room with its three tap targets, opens a mini-game behind
// the curtain when one is tapped, takes the child back to the room when the game is left,
// owns the effects, sounds and audio source the three games share, and returns to the house
// ("Main Menu") from its back button. One per scene: the hub created last is `Instance`,
// which the games reach it through.
// Limits: every room sound is a one-shot on `sfxSource`; the hub plays no music and leaves
// the audio service alone. The only guard against a second start is that the tap targets
// are off from the tap until the room is shown again; the back button leaves once.
// Depends on the curtain, tap targets, an audio source, particle effects and the three games.
#pragma once

#include <memory>
#include <vector>

#include "core/Clickable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/scene/Component.h"

namespace zuno {

class DrawingGame;
class BackpackGame;
class CardMatchingGame;

class StudyingGameManager : public Component {
    static inline Ref<StudyingGameManager> instance_;

public:
    static inline const Ref<StudyingGameManager>& Instance = instance_;   // the hub of the loaded room

    static constexpr float kCurtainSeconds = 1.0f;

    // Set in the scene. VFXs:
    Ref<ParticleEffect> starParticle;           // a short star burst; plays when its node is switched on
    Ref<Node> successParticle;                  // the success effect of a finished game; plays when switched on
    // Study Games:
    Ref<DrawingGame> drawingGame;
    Ref<BackpackGame> backpackGame;
    Ref<CardMatchingGame> cardMatchingGame;
    // Clickables:
    std::vector<Ref<Clickable>> clickables;     // the room's tap targets, switched off and on together
    // Audio:
    Ref<AudioSource> sfxSource;                 // every study-room sound is played once on it
    std::shared_ptr<AudioClip> finishSound;     // a game is finished
    std::shared_ptr<AudioClip> clickSound;      // a game is opened or left; the back button

    // Kept at run time.
    bool isLeaving = false;                     // the back button was pressed: the house loads

    // Bound to the room's tap targets and back button.
    void StartDrawingGame();
    void StartBackPackGame();
    void StartCardMatchingGame();
    void BackBtn();

    // Reached by the games through Instance.
    void DisableAllVfx();
    void PlayStarParticle();
    void PlaySuccessParticle();
    void PlayFinishSound();
    void PlayClickSound();
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume);   // volume may exceed 1
    // Opens the curtain over 1 s, then switches the tap targets on.
    void BackToMain();

    static void Describe(Fields<StudyingGameManager>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Click, tap targets off, the curtain closed, then the game's StartGame.
    template <class Game> void OpenGame(const Ref<Game>& game, const char* field);
    void EnableClickables();
    void DisableClickables();
    void SetClickables(bool on);
    void SetActive(Node* node, bool on, const char* field);
};

}  // namespace zuno
