// The hub of a room with mini-games (the study room, the kitchen) and the template room:
// its tap targets, its effects, its own audio source and the back button, and the way in
// and out of its games. The hub subscribes to its games' signals (RoomGame): a game asks for
// its sounds, star bursts, success effect and the way back to the room, and never reaches
// the hub itself.
//  - BackToMain: the room shows (ShowRoom), the curtain opens over 1 s, then the tap
//    targets come on (unless the room is being left).
//  - OpenGame: a game the scene does not give, or cannot be played, is not opened (one
//    content error line; the room stays as it is); otherwise the click, the tap targets off,
//    the curtain closing over 1 s, then StartGameBehindCurtain.
//  - BackBtn, once: the tap targets off, the click, and the navigator takes the child to the
//    house; if the house cannot be had, the room takes taps again.
//  - NextHint (the idle reminder, kit/Hint.h): while the room's tap targets are on, a tap on
//    each of them in turn.
// Each hub declares which games it has (Games) and what it does when one is being left
// (GameLeaving).
// Depends on the curtain, the navigator, tap targets, an audio source, particle effects and
// the games.
#pragma once

#include <memory>
#include <vector>

#include "core/Clickable.h"
#include "kit/Hint.h"
#include "kit/RoomGame.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/scene/Component.h"

namespace zuno {

class RoomHub : public Component, public HintSource {
public:
    static constexpr float kCurtainSeconds = 1.0f;

    // Set in the scene. VFXs:
    Ref<ParticleEffect> starParticle;            // a short star burst; plays when its node is switched on
    Ref<Node> successParticle;                   // the success effect of a finished game; plays when switched on
    // Clickables:
    std::vector<Ref<Clickable>> clickables;      // the room's tap targets, switched off and on together
    // Audio:
    Ref<AudioSource> sfxSource;                  // every sound of the room is played once on it
    std::shared_ptr<AudioClip> finishSound;      // a game is finished
    std::shared_ptr<AudioClip> clickSound;       // a game is opened; the back button

    // Kept at run time.
    bool isLeaving = false;                      // the back button was pressed: the house loads

    // Bound to the back button: leaves for the house.
    void BackBtn();

    void DisableAllVfx();
    void PlayStarParticle();
    void PlaySuccessParticle();
    void PlayFinishSound();
    void PlayClickSound();
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume);   // volume may exceed 1
    // Shows the room, opens the curtain over 1 s, then switches the tap targets on.
    void BackToMain();
    // While the tap targets take taps and no game is open: a tap on each target in turn.
    std::optional<Hint> NextHint(int repeat) const override;

    static void Describe(Fields<RoomHub>& f);

protected:
    void OnCreate() override;
    // The hub's games, whose signals it hears.
    virtual std::vector<RoomGame*> Games() { return {}; }
    // Click, tap targets off, the curtain closed, then the game's StartGame; `field` names
    // the hub's field in the error line when the scene gives no game.
    void OpenGame(RoomGame* game, const char* field);
    // Behind the closed curtain: starts the game (a hub may hide its room around it).
    virtual void StartGameBehindCurtain(RoomGame& game) { game.StartGame(); }
    // Before the curtain opens on the room.
    virtual void ShowRoom() {}
    // A game is being left.
    virtual void GameLeaving() {}
    void EnableClickables() { SetClickables(true); }
    void DisableClickables() { SetClickables(false); }

private:
    void SetClickables(bool on);
    void SetActive(Node* node, bool on, const char* field);
};

}  // namespace zuno
