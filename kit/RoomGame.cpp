/*
 * Runs one opening of a mini-game, from a closed curtain to a closed curtain. StartGame sets the
 * two flags that LeaveGame and NextHint test. On leaving, isLeaving goes up at once and isOpen
 * drops when the curtain has closed; isLeaving then stays set until the next StartGame.
 */
#include "kit/RoomGame.h"

#include "core/ContentError.h"
#include "core/Transition.h"
#include "platform/scene/Guard.h"

namespace zuno {

void RoomGame::Describe(Fields<RoomGame>& f) {
    f.Field("game", &RoomGame::game).State("isLeaving", &RoomGame::isLeaving).Method("LeaveGame", &RoomGame::LeaveGame);
}

void RoomGame::OnCreate() {
    if (Node* panel = game.Get()) panel->SetActive(false);
    else ContentError(*this, "game (the panel) is not set");
}

bool RoomGame::CanStart() { return Needs(static_cast<bool>(game), "game (the panel) is not set"); }

void RoomGame::StartGame() {
    isOpen = true;
    isLeaving = false;
    vfxOff.Emit();
    if (Node* panel = game.Get()) panel->SetActive(true);
    Setup();
    OpenCurtain(*this, Guard(*this, [](RoomGame& g) {
        if (!g.isLeaving) g.CurtainOpened();
    }), kCurtainSeconds);
}

// LeaveGame comes 2.25 s after this begins, and `closed` one curtain later, at about 3.25 s.
Sequence RoomGame::EndGame() {
    co_await Wait(kEndPause);
    finished.Emit();
    co_await Wait(kEndShow);
    LeaveGame();
}

void RoomGame::LeaveGame() {
    if (!isOpen || isLeaving) return;
    isLeaving = true;
    EndStarted();   // sequences, tweens, chains and delayed calls end here, without callbacks
    leaving.Emit();
    CloseCurtain(*this, Guard(*this, [](RoomGame& g) {
        if (Node* panel = g.game.Get()) panel->SetActive(false);
        // Cleared before `closed`, so a subscriber that starts the game again at once keeps its
        // isOpen.
        g.isOpen = false;
        g.closed.Emit();
    }), kCurtainSeconds);
}

std::optional<Hint> RoomGame::NextHint(int repeat) const {
    if (!isOpen || isLeaving) return std::nullopt;
    return GameHint(repeat);
}

bool RoomGame::Needs(bool present, const std::string& what) {
    if (!present) ContentError(*this, what);
    return present;
}

}  // namespace zuno
