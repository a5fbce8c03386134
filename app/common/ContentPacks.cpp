// The browser's content packs on the app: the scene gate. A scene whose pack cannot be
// fetched is dropped by the engine with its error line; the navigator (core/Navigator.h)
// then opens the curtain again on the scene the child was in.
#include <memory>

#include "app/common/App.h"
#include "platform/engine/ScenePacks.h"

namespace zuno::app {

namespace {
constexpr const char* kBootPack = "boot";
}  // namespace

ScenePacks& InstallScenePacks(Engine& engine, PackFetcher& fetcher, const std::string& contentDir) {
    auto* packs = engine.Own(std::make_unique<ScenePacks>(engine.log, fetcher));
    std::string error;
    if (!packs->ReadManifest(contentDir + "/packs.json", error)) engine.log.Error(error);
    packs->MarkIn(kBootPack);
    engine.AddSystem(packs);
    engine.SetSceneGate(packs);
    return *packs;
}

}  // namespace zuno::app
