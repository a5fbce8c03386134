#include "rooms/study/StudyingGameManager.h"

#include <string>

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "platform/scene/Guard.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Single.h"
#include "rooms/study/BackpackGame.h"
#include "rooms/study/CardMatchingGame.h"
#include "rooms/study/DrawingGame.h"

namespace zuno {

void StudyingGameManager::Describe(Fields<StudyingGameManager>& f) {
    f.Field("starParticle", &StudyingGameManager::starParticle)
        .Field("successParticle", &StudyingGameManager::successParticle)
        .Field("drawingGame", &StudyingGameManager::drawingGame)
        .Field("backpackGame", &StudyingGameManager::backpackGame)
        .Field("cardMatchingGame", &StudyingGameManager::cardMatchingGame)
        .Field("clickables", &StudyingGameManager::clickables)
        .Field("sfxSource", &StudyingGameManager::sfxSource)
        .Field("finishSound", &StudyingGameManager::finishSound)
        .Field("clickSound", &StudyingGameManager::clickSound)
        .State("isLeaving", &StudyingGameManager::isLeaving)
        .Method("StartDrawingGame", &StudyingGameManager::StartDrawingGame)
        .Method("StartBackPackGame", &StudyingGameManager::StartBackPackGame)
        .Method("StartCardMatchingGame", &StudyingGameManager::StartCardMatchingGame)
        .Method("BackBtn", &StudyingGameManager::BackBtn);
}

void StudyingGameManager::OnCreate() { ClaimLatest(instance_, this); }

void StudyingGameManager::OnStart() {
    DisableClickables();
    BackToMain();
}

void StudyingGameManager::BackToMain() {
    OpenCurtain(*this, [self = Ref<StudyingGameManager>(this)] {
        if (StudyingGameManager* hub = self.Get(); hub && !hub->isLeaving) hub->EnableClickables();
    }, kCurtainSeconds);
}

template <class Game> void StudyingGameManager::OpenGame(const Ref<Game>& game, const char* field) {
    if (isLeaving) return;
    PlayClickSound();
    DisableClickables();
    CloseCurtain(*this, [self = Ref<StudyingGameManager>(this), game, field] {
        StudyingGameManager* hub = self.Get();
        if (!hub || hub->isLeaving) return;
        if (Game* g = game.Get()) {
            g->StartGame();
        } else {
            // Nothing to open: the room comes back, so the child can choose again.
            ContentError(*hub, std::string(field) + " is not set");
            hub->BackToMain();
        }
    }, kCurtainSeconds);
}

void StudyingGameManager::StartDrawingGame() { OpenGame(drawingGame, "drawingGame"); }
void StudyingGameManager::StartBackPackGame() { OpenGame(backpackGame, "backpackGame"); }
void StudyingGameManager::StartCardMatchingGame() { OpenGame(cardMatchingGame, "cardMatchingGame"); }

void StudyingGameManager::BackBtn() {
    if (isLeaving) return;
    isLeaving = true;
    DisableClickables();
    PlayClickSound();
    GoTo(*this, "Main Menu", kCurtainSeconds, Guard(*this, [](StudyingGameManager& hub) {
        hub.isLeaving = false;   // the house could not be had: the room takes taps again
        hub.EnableClickables();
    }));
}

void StudyingGameManager::DisableAllVfx() {
    SetActive(starParticle ? starParticle->NodePtr() : nullptr, false, "starParticle");
    SetActive(successParticle.Get(), false, "successParticle");
}

void StudyingGameManager::PlayStarParticle() {
    Node* stars = starParticle ? starParticle->NodePtr() : nullptr;
    SetActive(stars, false, "starParticle");
    SetActive(stars, true, "starParticle");
}

void StudyingGameManager::PlaySuccessParticle() {
    SetActive(successParticle.Get(), false, "successParticle");
    SetActive(successParticle.Get(), true, "successParticle");
}

void StudyingGameManager::PlayFinishSound() { PlaySound(finishSound, 1.0f); }
void StudyingGameManager::PlayClickSound() { PlaySound(clickSound, 1.0f); }

void StudyingGameManager::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (AudioSource* source = sfxSource.Get()) source->PlayOnce(clip, volume);
    else ContentError(*this, "sfxSource is not set");
}

void StudyingGameManager::EnableClickables() { SetClickables(true); }
void StudyingGameManager::DisableClickables() { SetClickables(false); }

void StudyingGameManager::SetClickables(bool on) {
    for (std::size_t i = 0; i < clickables.size(); ++i) {
        if (Clickable* c = clickables[i].Get()) c->SetEnable(on);
        else ContentError(*this, "clickables[" + std::to_string(i) + "] is empty");
    }
}

void StudyingGameManager::SetActive(Node* node, bool on, const char* field) {
    if (node) node->SetActive(on);
    else ContentError(*this, std::string(field) + " is not set");
}

}  // namespace zuno
