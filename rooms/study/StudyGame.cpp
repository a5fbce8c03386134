/*
 * Runs the open and close cycle that the study games inherit. Two flags carry the state: StartGame
 * raises isOpen, LeaveGame raises isLeaving, and isOpen falls only when the curtain has closed, so
 * a leave is accepted just once per play. The curtain callbacks hold a Ref and look the game up
 * again when they run, because it may be gone by then.
 */
#include "rooms/study/StudyGame.h"

#include "core/ContentError.h"
#include "core/Transition.h"
#include "rooms/study/StudyingGameManager.h"

namespace zuno {

void StudyGame::Describe(Fields<StudyGame>& f) {
    f.Field("game", &StudyGame::game)
        .State("isOpen", &StudyGame::isOpen)
        .State("isLeaving", &StudyGame::isLeaving)
        .Method("LeaveGame", &StudyGame::LeaveGame);
}

void StudyGame::OnCreate() {
    if (Node* panel = game.Get()) panel->SetActive(false);
    else ContentError(*this, "game (the panel) is not set");
}

void StudyGame::StartGame() {
    isOpen = true;
    // Still true from the previous leave, whose end resets isOpen alone; left so, the start
    // animation would be skipped and LeaveGame would refuse to act.
    isLeaving = false;
    if (StudyingGameManager* hub = Hub()) hub->DisableAllVfx();
    if (Node* panel = game.Get()) panel->SetActive(true);
    else ContentError(*this, "game (the panel) is not set");
    Setup();
    OpenCurtain(*this, [self = Ref<StudyGame>(this)] {
        // A leave pressed while the curtain is still opening has already run EndStarted, so
        // nothing new may start after it.
        if (StudyGame* g = self.Get(); g && !g->isLeaving) g->StartSequence(g->PlayStartAnimation());
    }, kCurtainSeconds);
}

void StudyGame::LeaveGame() {
    if (!isOpen || isLeaving) return;
    isLeaving = true;
    EndStarted();
    if (StudyingGameManager* hub = Hub()) hub->PlayClickSound();
    CloseCurtain(*this, [self = Ref<StudyGame>(this)] {
        StudyGame* g = self.Get();
        if (!g) return;
        if (Node* panel = g->game.Get()) panel->SetActive(false);
        g->isOpen = false;
        if (StudyingGameManager* hub = g->Hub()) hub->BackToMain();
    }, kCurtainSeconds);
}

Sequence StudyGame::EndGameCo() {
    co_await Wait(kEndPause);
    if (StudyingGameManager* hub = Hub()) {
        hub->PlaySuccessParticle();
        hub->PlayFinishSound();
    }
    co_await Wait(kEndShow);
    // Takes the same path as the back button, click sound included.
    LeaveGame();
}

StudyingGameManager* StudyGame::Hub() {
    if (StudyingGameManager* hub = StudyingGameManager::Instance.Get()) return hub;
    ContentError(*this, "no study hub (StudyingGameManager) in the scene");
    return nullptr;
}

void StudyGame::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (StudyingGameManager* hub = Hub()) hub->PlaySound(clip, volume);
}

}  // namespace zuno
