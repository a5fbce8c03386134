// The browser's content packs on the app: the scene gate, and what a child sees when a pack
// cannot be fetched: the curtain that closed for the next scene opens again on the scene
// the child was in, with its music back, so the door or Play can be tried again.
#include <memory>

#include "app/common/App.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "platform/engine/ScenePacks.h"
#include "platform/tween/Tweens.h"

namespace zuno::app {

namespace {
constexpr float kReopenSeconds = 1.0f;   // the curtain's slide back open
constexpr const char* kBootPack = "boot";

void BackToTheScene() {
    if (SoundManager* sound = SoundManager::instance.Get()) {
        if (AudioSource* music = sound->musicSource.Get()) {
            Tweens::Kill(*music);   // a fade-out still running
            if (music->Clip()) sound->PlayBGMusic(music->Clip());
        }
    }
    if (Transition* curtain = Transition::Instance.Get()) curtain->TransitionIn({}, kReopenSeconds);
}
}  // namespace

ScenePacks& InstallScenePacks(Engine& engine, PackFetcher& fetcher, const std::string& contentDir) {
    auto* packs = engine.Own(std::make_unique<ScenePacks>(engine.log, fetcher));
    std::string error;
    if (!packs->ReadManifest(contentDir + "/packs.json", error)) engine.log.Error(error);
    packs->MarkIn(kBootPack);
    packs->onDropped = [](const std::string&) { BackToTheScene(); };
    engine.AddSystem(packs);
    engine.SetSceneGate(packs);
    return *packs;
}

}  // namespace zuno::app
