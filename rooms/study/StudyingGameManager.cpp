/*
 * Joins the study room's three games to the kit's hub. The scene reaches the Start methods by the
 * names described here, and each hands its own game to OpenGame together with that game's field
 * name. Games() gives the hub the same three games as a list.
 */
#include "rooms/study/StudyingGameManager.h"

#include "platform/scene/Single.h"
#include "rooms/study/BackpackGame.h"
#include "rooms/study/CardMatchingGame.h"
#include "rooms/study/DrawingGame.h"

namespace zuno {

void StudyingGameManager::Describe(Fields<StudyingGameManager>& f) {
    f.Base<RoomHub>()
        .Field("drawingGame", &StudyingGameManager::drawingGame)
        .Field("backpackGame", &StudyingGameManager::backpackGame)
        .Field("cardMatchingGame", &StudyingGameManager::cardMatchingGame)
        .Method("StartDrawingGame", &StudyingGameManager::StartDrawingGame)
        .Method("StartBackPackGame", &StudyingGameManager::StartBackPackGame)
        .Method("StartCardMatchingGame", &StudyingGameManager::StartCardMatchingGame);
}

void StudyingGameManager::OnCreate() {
    // Claimed before the base's creation step, so code run by that step already finds this hub
    // through Instance.
    ClaimLatest(instance_, this);
    RoomHub::OnCreate();
}

// The tap targets are off until the curtain has opened.
void StudyingGameManager::OnStart() {
    DisableClickables();
    BackToMain();
}

// Built anew on each call from the references as they then stand.
std::vector<RoomGame*> StudyingGameManager::Games() {
    return {drawingGame.Get(), backpackGame.Get(), cardMatchingGame.Get()};
}

void StudyingGameManager::StartDrawingGame() { OpenGame(drawingGame.Get(), "drawingGame"); }
void StudyingGameManager::StartBackPackGame() { OpenGame(backpackGame.Get(), "backpackGame"); }
void StudyingGameManager::StartCardMatchingGame() { OpenGame(cardMatchingGame.Get(), "cardMatchingGame"); }

}  // namespace zuno
