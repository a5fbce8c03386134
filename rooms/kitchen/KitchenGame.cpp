/*
 * Carries a game from start to leaving. StartGame sets it up behind the closed curtain, EndGame
 * shows the success and then leaves, and LeaveGame stops the game's own work before handing back
 * to the hub. The isLeaving flag links them: LeaveGame sets it, StartGame clears it.
 */
#include "rooms/kitchen/KitchenGame.h"

#include "core/ContentError.h"
#include "core/Transition.h"
#include "rooms/kitchen/CookingGameManager.h"

namespace zuno {

void KitchenGame::Describe(Fields<KitchenGame>& f) {
    f.Field("game", &KitchenGame::game).State("isLeaving", &KitchenGame::isLeaving);
}

void KitchenGame::OnCreate() {
    if (game) game->SetActive(false);
    else ContentError(*this, "game (the panel) is not set");
}

CookingGameManager* KitchenGame::Hub() {
    if (CookingGameManager* hub = CookingGameManager::Instance.Get()) return hub;
    ContentError(*this, "no kitchen hub (CookingGameManager) in the scene");
    return nullptr;
}

void KitchenGame::StartGame() {
    isLeaving = false;
    if (CookingGameManager* hub = Hub()) hub->DisableAllVfx();
    if (game) game->SetActive(true);
    Setup();
    OpenCurtain(*this, [self = Ref<KitchenGame>(this)] {
        // The child can leave while the curtain is still opening; the flag test then keeps
        // CurtainOpened from starting play in a game that is closing.
        if (KitchenGame* g = self.Get(); g && !g->isLeaving) g->CurtainOpened();
    }, kCurtainSeconds);
}

Sequence KitchenGame::EndGame() {
    co_await Wait(kEndDelay);
    if (CookingGameManager* hub = Hub()) {
        hub->PlaySuccessParticle();
        hub->PlayFinishSound();
    }
    co_await Wait(kEndHold);
    LeaveGame();
}

void KitchenGame::LeaveGame() {
    if (isLeaving) return;
    isLeaving = true;
    // LeaveGame is also EndGame's last step, so the sequences ended here can include the one that
    // is calling.
    EndAllStarted();   // sequences, tweens, chains and delayed calls end here, without callbacks
    if (CookingGameManager* hub = Hub()) {
        hub->DisableAllVfx();   // its bursts do not show over the curtain
        hub->StopSounds();      // nor does its water run on behind it (every other sound is over by now)
    }
    CloseCurtain(*this, [self = Ref<KitchenGame>(this)] {
        KitchenGame* g = self.Get();
        if (!g) return;
        // The panel goes off only once the curtain has closed, so the child never sees it vanish.
        if (g->game) g->game->SetActive(false);
        if (CookingGameManager* hub = g->Hub()) hub->BackToMain();
    }, kCurtainSeconds);
}

bool KitchenGame::Needs(bool present, const std::string& what) {
    if (!present) ContentError(*this, what);
    return present;
}

void KitchenGame::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (CookingGameManager* hub = Hub()) hub->PlaySound(clip, volume);
}

void KitchenGame::StarBurst() {
    if (CookingGameManager* hub = Hub()) hub->PlayStarParticle();
}

}  // namespace zuno
