/*
 * Moves the child between a room and its games and keeps the tap targets in step with the curtain.
 * OnCreate joins the hub to its games' signals; OpenGame closes the curtain and hands over to a
 * game, whose `closed` signal leads back through BackToMain. isLeaving, set by BackBtn, cuts
 * across this: the curtain callbacks read it when they run, so a room being left neither starts a
 * game nor takes taps again.
 */
#include "kit/RoomHub.h"

#include <string>

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "core/Transition.h"
#include "platform/scene/Guard.h"

namespace zuno {

void RoomHub::Describe(Fields<RoomHub>& f) {
    f.Field("starParticle", &RoomHub::starParticle)
        .Field("successParticle", &RoomHub::successParticle)
        .Field("clickables", &RoomHub::clickables)
        .Field("sfxSource", &RoomHub::sfxSource)
        .Field("finishSound", &RoomHub::finishSound)
        .Field("clickSound", &RoomHub::clickSound)
        .State("isLeaving", &RoomHub::isLeaving)
        .Method("BackBtn", &RoomHub::BackBtn);
}

void RoomHub::OnCreate() {
    for (RoomGame* game : Games()) {
        // An unset game is passed over without a word here; OpenGame writes the error when it is
        // asked for that game.
        if (!game) continue;
        game->vfxOff.Connect(*this, [](RoomHub& hub) { hub.DisableAllVfx(); });
        game->stars.Connect(*this, [](RoomHub& hub) { hub.PlayStarParticle(); });
        game->sound.Connect(*this, [](RoomHub& hub, const std::shared_ptr<AudioClip>& clip, float volume) {
            hub.PlaySound(clip, volume);
        });
        game->finished.Connect(*this, [](RoomHub& hub) {
            hub.PlaySuccessParticle();
            hub.PlayFinishSound();
        });
        game->leaving.Connect(*this, [](RoomHub& hub) { hub.GameLeaving(); });
        game->closed.Connect(*this, [](RoomHub& hub) { hub.BackToMain(); });
    }
}

void RoomHub::BackToMain() {
    ShowRoom();
    OpenCurtain(*this, Guard(*this, [](RoomHub& hub) {
        if (!hub.isLeaving) hub.EnableClickables();
    }), kCurtainSeconds);
}

void RoomHub::OpenGame(RoomGame* game, const char* field) {
    if (isLeaving) return;
    if (!game) {
        ContentError(*this, std::string(field) + " is not set: the game cannot open");
        return;
    }
    if (!game->CanStart()) return;   // it has written what is missing
    PlayClickSound();
    // Off before the curtain moves: a tap during its 1 s could otherwise open a second game.
    DisableClickables();
    // The callback holds a Ref, not the bare pointer, because the game is used a second later and
    // is looked up again then.
    CloseCurtain(*this, Guard(*this, [g = Ref<RoomGame>(game)](RoomHub& hub) {
        // BackBtn may have been pressed while the curtain was closing; the house then wins over
        // the game.
        if (hub.isLeaving) return;
        if (RoomGame* opened = g.Get()) hub.StartGameBehindCurtain(*opened);
    }), kCurtainSeconds);
}

void RoomHub::BackBtn() {
    if (isLeaving) return;
    // Set first, so that a second press, or a call to OpenGame, returns at its first line while
    // the house loads.
    isLeaving = true;
    DisableClickables();
    PlayClickSound();
    GoTo(*this, "Main Menu", kCurtainSeconds, Guard(*this, [](RoomHub& hub) {
        hub.isLeaving = false;   // the house could not be had: the room takes taps again
        hub.EnableClickables();
    }));
}

std::optional<Hint> RoomHub::NextHint(int repeat) const {
    // The tap targets are off while a game opens, is open or is left, and while the room is left.
    if (isLeaving) return std::nullopt;
    // The stage is 0 on every call, so taps in the room never look like a new stage to the
    // reminder.
    return TapOneOf(clickables, repeat, /*stage*/ 0);
}

void RoomHub::DisableAllVfx() {
    SetActive(starParticle ? starParticle->NodePtr() : nullptr, false, "starParticle");
    SetActive(successParticle.Get(), false, "successParticle");
}

void RoomHub::PlayStarParticle() {
    Node* stars = starParticle ? starParticle->NodePtr() : nullptr;
    // Off, then on, so that a burst still playing starts over.
    SetActive(stars, false, "starParticle");
    SetActive(stars, true, "starParticle");   // a node switched on plays its effects from the start
}

void RoomHub::PlaySuccessParticle() {
    SetActive(successParticle.Get(), false, "successParticle");
    SetActive(successParticle.Get(), true, "successParticle");
}

void RoomHub::PlayFinishSound() { PlaySound(finishSound, 1.0f); }
void RoomHub::PlayClickSound() { PlaySound(clickSound, 1.0f); }

void RoomHub::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (AudioSource* source = sfxSource.Get()) source->PlayOnce(clip, volume);
    else ContentError(*this, "sfxSource is not set: no sound");
}

void RoomHub::SetClickables(bool on) {
    for (std::size_t i = 0; i < clickables.size(); ++i) {
        // An empty entry costs one error line and the loop goes on, so the other targets still
        // switch.
        if (Clickable* c = clickables[i].Get()) c->SetEnable(on);
        else ContentError(*this, "clickables[" + std::to_string(i) + "] is empty");
    }
}

void RoomHub::SetActive(Node* node, bool on, const char* field) {
    if (node) node->SetActive(on);
    else ContentError(*this, std::string(field) + " is not set");
}

}  // namespace zuno
