/*
 * Ties the kitchen's main view to its four games. The Start methods pass a game on to OpenGame,
 * StartGameBehindCurtain swaps the main view for it, and GameLeaving ends its effects and sound.
 * Beside this, an endless sequence started in OnStart makes the character laugh from time to time.
 */
#include "rooms/kitchen/CookingGameManager.h"

#include "core/ContentError.h"
#include "platform/scene/Single.h"
#include "rooms/kitchen/CerealGame.h"
#include "rooms/kitchen/CleaningGame.h"
#include "rooms/kitchen/DragItemGame.h"
#include "rooms/kitchen/WashDishGameManager.h"

namespace zuno {

void CookingGameManager::Describe(Fields<CookingGameManager>& f) {
    f.Base<RoomHub>()
        .Field("dragItemGame", &CookingGameManager::dragItemGame)
        .Field("cleaningGame", &CookingGameManager::cleaningGame)
        .Field("washingGame", &CookingGameManager::washingGame)
        .Field("cerealGame", &CookingGameManager::cerealGame)
        .Field("main", &CookingGameManager::main)
        .Field("characterAnim", &CookingGameManager::characterAnim)
        .State("laughHash", &CookingGameManager::laughHash)
        .Method("StartCleanGame", &CookingGameManager::StartCleanGame)
        .Method("StartCerealGame", &CookingGameManager::StartCerealGame)
        .Method("StartWashingGame", &CookingGameManager::StartWashingGame)
        .Method("StartDragItemGame", &CookingGameManager::StartDragItemGame);
}

void CookingGameManager::OnCreate() {
    ClaimLatest(instance_, this);
    RoomHub::OnCreate();
}

// The tap targets keep the state the scene gives them until the curtain has opened.
void CookingGameManager::OnStart() {
    BackToMain();
    StartSequence(CharacterIdleAnimation());
}

std::vector<RoomGame*> CookingGameManager::Games() {
    // A game the scene leaves unset appears as a null pointer, so users of the list have to allow
    // for null.
    return {dragItemGame.Get(), cleaningGame.Get(), washingGame.Get(), cerealGame.Get()};
}

Sequence CookingGameManager::CharacterIdleAnimation() {
    for (;;) {
        // This wait is part of every round, so two laughs lie kLaughGap + kFirstLaugh apart. If
        // these were 5 and 2 seconds, the laughs would come at 2, 9 and 16.
        co_await Wait(kFirstLaugh);
        if (Animator* anim = characterAnim.Get()) anim->SetTrigger(laughHash);
        else ContentError(*this, "characterAnim is not set: nobody laughs");
        co_await Wait(kLaughGap);
    }
}

void CookingGameManager::StartCleanGame() { OpenGame(cleaningGame.Get(), "cleaningGame"); }
void CookingGameManager::StartCerealGame() { OpenGame(cerealGame.Get(), "cerealGame"); }
void CookingGameManager::StartDragItemGame() { OpenGame(dragItemGame.Get(), "dragItemGame"); }
void CookingGameManager::StartWashingGame() { OpenGame(washingGame.Get(), "washingGame"); }

// The dish game's main view goes off before it starts; the others' after.
void CookingGameManager::StartGameBehindCurtain(RoomGame& game) {
    // Compared by address; an unset washingGame gives null, which matches no game, so the view
    // then goes off after the start.
    const bool mainFirst = &game == washingGame.Get();
    if (mainFirst) SetMain(false);
    game.StartGame();
    if (!mainFirst) SetMain(false);
}

void CookingGameManager::GameLeaving() {
    DisableAllVfx();   // its bursts do not show over the curtain
    StopSounds();      // nor does its water run on behind it (every other sound is over by now)
}

void CookingGameManager::StopSounds() {
    // Stops the source as a whole, so anything else playing on it is cut too.
    if (AudioSource* source = sfxSource.Get()) source->Stop();
}

// An unset main view is reported but stops nothing: the caller goes on and the game still starts.
void CookingGameManager::SetMain(bool on) {
    if (Node* view = main.Get()) view->SetActive(on);
    else ContentError(*this, "main (the main view) is not set");
}

}  // namespace zuno
