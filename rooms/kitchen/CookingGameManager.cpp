#include "rooms/kitchen/CookingGameManager.h"

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "platform/scene/Guard.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Single.h"
#include "rooms/kitchen/CerealGame.h"
#include "rooms/kitchen/CleaningGame.h"
#include "rooms/kitchen/DragItemGame.h"
#include "rooms/kitchen/WashDishGameManager.h"

namespace zuno {

void CookingGameManager::Describe(Fields<CookingGameManager>& f) {
    f.Field("starParticle", &CookingGameManager::starParticle)
        .Field("successParticle", &CookingGameManager::successParticle)
        .Field("dragItemGame", &CookingGameManager::dragItemGame)
        .Field("cleaningGame", &CookingGameManager::cleaningGame)
        .Field("washingGame", &CookingGameManager::washingGame)
        .Field("cerealGame", &CookingGameManager::cerealGame)
        .Field("main", &CookingGameManager::main)
        .Field("clickables", &CookingGameManager::clickables)
        .Field("sfxSource", &CookingGameManager::sfxSource)
        .Field("finishSound", &CookingGameManager::finishSound)
        .Field("clickSound", &CookingGameManager::clickSound)
        .Field("characterAnim", &CookingGameManager::characterAnim)
        .State("laughHash", &CookingGameManager::laughHash)
        .State("isLeaving", &CookingGameManager::isLeaving)
        .Method("StartCleanGame", &CookingGameManager::StartCleanGame)
        .Method("StartCerealGame", &CookingGameManager::StartCerealGame)
        .Method("StartWashingGame", &CookingGameManager::StartWashingGame)
        .Method("StartDragItemGame", &CookingGameManager::StartDragItemGame)
        .Method("BackBtn", &CookingGameManager::BackBtn);
}

void CookingGameManager::OnCreate() { ClaimLatest(instance_, this); }

// The tap targets keep the state the scene gives them until the curtain has opened.
void CookingGameManager::OnStart() {
    BackToMain();
    StartSequence(CharacterIdleAnimation());
}

Sequence CookingGameManager::CharacterIdleAnimation() {
    for (;;) {
        co_await Wait(kFirstLaugh);
        if (Animator* anim = characterAnim.Get()) anim->SetTrigger(laughHash);
        else ContentError(*this, "characterAnim is not set: nobody laughs");
        co_await Wait(kLaughGap);
    }
}

void CookingGameManager::StartCleanGame() { OpenGame(cleaningGame.Get(), "cleaningGame", false); }
void CookingGameManager::StartCerealGame() { OpenGame(cerealGame.Get(), "cerealGame", false); }
void CookingGameManager::StartDragItemGame() { OpenGame(dragItemGame.Get(), "dragItemGame", false); }
void CookingGameManager::StartWashingGame() { OpenGame(washingGame.Get(), "washingGame", true); }

void CookingGameManager::OpenGame(KitchenGame* game, const char* field, bool mainFirst) {
    if (isLeaving) return;
    if (!game) {
        ContentError(*this, std::string(field) + " is not set: the game cannot open");
        return;
    }
    if (!game->CanStart()) return;   // it has written what is missing
    PlayClickSound();
    DisableClickables();
    CloseCurtain(*this, [self = Ref<CookingGameManager>(this), g = Ref<KitchenGame>(game), mainFirst] {
        CookingGameManager* hub = self.Get();
        if (!hub) return;
        if (mainFirst) hub->DisableMain();
        if (KitchenGame* opened = g.Get()) opened->StartGame();
        if (!mainFirst) hub->DisableMain();
    }, kCurtainSeconds);
}

void CookingGameManager::BackBtn() {
    if (isLeaving) return;
    isLeaving = true;
    DisableClickables();
    PlayClickSound();
    GoTo(*this, "Main Menu", kCurtainSeconds, Guard(*this, [](CookingGameManager& hub) {
        hub.isLeaving = false;   // the house could not be had: the room takes taps again
        hub.EnableClickables();
    }));
}

void CookingGameManager::BackToMain() {
    EnableMain();
    OpenCurtain(*this, [self = Ref<CookingGameManager>(this)] {
        if (CookingGameManager* hub = self.Get(); hub && !hub->isLeaving) hub->EnableClickables();
    }, kCurtainSeconds);
}

void CookingGameManager::DisableAllVfx() {
    if (ParticleEffect* stars = starParticle.Get()) stars->GetNode().SetActive(false);
    else ContentError(*this, "starParticle is not set");
    if (Node* success = successParticle.Get()) success->SetActive(false);
    else ContentError(*this, "successParticle is not set");
}

void CookingGameManager::PlayStarParticle() {
    Restart(starParticle ? starParticle->NodePtr() : nullptr, "starParticle");
}

void CookingGameManager::PlaySuccessParticle() { Restart(successParticle.Get(), "successParticle"); }

void CookingGameManager::Restart(Node* effect, const char* what) {
    if (!effect) {
        ContentError(*this, std::string(what) + " is not set");
        return;
    }
    effect->SetActive(false);
    effect->SetActive(true);   // a node switched on plays its effects from the start
}

void CookingGameManager::PlayFinishSound() { PlaySound(finishSound, 1.0f); }
void CookingGameManager::PlayClickSound() { PlaySound(clickSound, 1.0f); }

void CookingGameManager::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (AudioSource* source = sfxSource.Get()) source->PlayOnce(clip, volume);
    else ContentError(*this, "sfxSource is not set: no sound");
}

void CookingGameManager::StopSounds() {
    if (AudioSource* source = sfxSource.Get()) source->Stop();
}

void CookingGameManager::SetMain(bool on) {
    if (Node* view = main.Get()) view->SetActive(on);
    else ContentError(*this, "main (the main view) is not set");
}

void CookingGameManager::SetClickables(bool on) {
    for (std::size_t i = 0; i < clickables.size(); ++i) {
        if (clickables[i]) clickables[i]->SetEnable(on);
        else ContentError(*this, "clickables[" + std::to_string(i) + "] is empty");
    }
}

}  // namespace zuno
