#include "platform/anim/Animation.h"

#include <fstream>
#include <memory>

#include "platform/anim/AnimationController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SpriteLibrary.h"
#include "platform/anim/SpriteLibraryAsset.h"
#include "platform/anim/SpriteResolver.h"
#include "platform/content/Registry.h"
#include "platform/engine/Engine.h"

namespace zuno {

namespace {
// A resolver that parses "<folder>/<name>.json" into an asset of type T with T::Parse.
// A file that is there but broken writes one error line naming it.
template <class T> void AddJsonFolder(Engine& engine, const std::string& folder, const char* what) {
    Engine* e = &engine;
    engine.assets.AddResolver([e, folder, what](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        if (type != std::type_index(typeid(T))) return nullptr;
        const std::string path = folder + "/" + name + ".json";
        std::ifstream in(path);
        if (!in) return nullptr;   // not ours: another resolver may have it
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        std::string error = "not valid JSON";
        std::shared_ptr<T> asset = j.is_discarded() ? nullptr : T::Parse(j, e->assets, error);
        if (!asset) e->log.Error(std::string(what) + " \"" + name + "\": " + path + ": " + error);
        return asset;
    });
}
}  // namespace

AnimationSystem& InstallAnimation(Engine& engine) {
    AnimationSystem* system = engine.Own(std::make_unique<AnimationSystem>());
    engine.AddSystem(system);
    return *system;
}

void RegisterAnimationTypes() {
    Registry& r = Registry::Instance();
    r.Register<Animator>("Animator");
    r.Register<SpriteLibrary>("SpriteLibrary");
    r.Register<SpriteResolver>("SpriteResolver");
}

void AddAnimatorFolder(Engine& engine, const std::string& folder) {
    AddJsonFolder<AnimationController>(engine, folder, "animation controller");
}

void AddSpriteLibraryFolder(Engine& engine, const std::string& folder) {
    AddJsonFolder<SpriteLibraryAsset>(engine, folder, "sprite library");
}

}  // namespace zuno
