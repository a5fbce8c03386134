#include "core/Navigator.h"

#include "core/ContentError.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "platform/audio/AudioTweens.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/scene/Single.h"

namespace zuno {

void Navigator::Describe(Fields<Navigator>& f) {
    f.State("target", &Navigator::target)
        .State("closing", &Navigator::closing)
        .State("loading", &Navigator::loading)
        .State("overruling", &Navigator::overruling);
}

void Navigator::OnCreate() { ClaimProcessWide(instance_, this); }

void Navigator::Overrule(const std::string& scene, float seconds) {
    Settle();
    overruling = false;
    GoTo(scene, seconds);
    overruling = Busy();
}

void Navigator::GoTo(const std::string& scene, float seconds, Callback stayed) {
    Engine& engine = GetEngine();
    Settle();
    if (overruling) return;        // bedtime is on its way: nothing else goes anywhere
    target = scene;
    stayed_ = std::move(stayed);
    if (loading) {
        engine.LoadScene(scene);   // replaces the load that waits for its content
        return;
    }
    if (closing) return;           // the curtain already closes: this scene loads when it has
    fromSerial_ = engine.CurrentSceneSerial();
    Transition* curtain = Transition::Instance.Get();
    if (seconds <= 0 || !curtain) {
        Load();
        return;
    }
    closing = true;
    slide_ = curtain->Cover(Guard(*this, [](Navigator& n) { n.Load(); }), seconds);
}

void Navigator::Load() {
    if (!closing && loading) return;
    closing = false;
    loading = true;
    slide_ = {};
    GetEngine().LoadScene(target);
}

void Navigator::OnUpdate() {
    // The closing slide was ended by something else (a kill of every tween, the curtain's
    // scene gone): the screen is as covered as it will be.
    if (closing && !slide_.IsActive()) Load();
    Settle();
}

void Navigator::Settle() {
    Engine& engine = GetEngine();
    if (!loading) return;
    if (engine.CurrentSceneSerial() != fromSerial_) {
        loading = false;           // the new scene is in and opens its own curtain
        overruling = false;
        target.clear();
        stayed_ = {};
    } else if (!engine.LoadPending()) {
        Stay();
    }
}

void Navigator::Stay() {
    loading = false;
    overruling = false;
    target.clear();
    if (SoundManager* sound = SoundManager::instance.Get()) {
        if (AudioSource* music = sound->musicSource.Get()) {
            Tweens::Kill(*music);  // a fade-out still running
            if (music->Clip()) sound->PlayBGMusic(music->Clip());
        }
    }
    Callback stayed = std::move(stayed_);
    stayed_ = {};
    if (Transition* curtain = Transition::Instance.Get()) curtain->Uncover(std::move(stayed), kReopenSeconds);
    else if (stayed) stayed();
}

void GoTo(const Component& caller, const std::string& scene, float seconds, Callback stayed) {
    if (Navigator* nav = Navigator::instance.Get()) {
        nav->GoTo(scene, seconds, std::move(stayed));
        return;
    }
    ContentError(caller, "no navigator in the services: \"" + scene + "\" loads at once");
    LoadScene(scene);
}

void Overrule(const Component& caller, const std::string& scene, float seconds) {
    if (Navigator* nav = Navigator::instance.Get()) {
        nav->Overrule(scene, seconds);
        return;
    }
    ContentError(caller, "no navigator in the services: \"" + scene + "\" loads at once");
    LoadScene(scene);
}

}  // namespace zuno
