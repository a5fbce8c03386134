/*
 * Connects animation to an engine: its frame system, its component names and its asset folders.
 * Both folder functions go through the same JSON loader and differ in the asset type and its
 * label.
 */
#include "platform/anim/Animation.h"

#include <memory>

#include "platform/anim/AnimationController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SpriteLibrary.h"
#include "platform/anim/SpriteLibraryAsset.h"
#include "platform/anim/SpriteResolver.h"
#include "platform/content/JsonFolder.h"
#include "platform/content/Registry.h"
#include "platform/engine/Engine.h"

namespace zuno {

AnimationSystem& InstallAnimation(Engine& engine) {
    // Own takes the unique_ptr and hands back a plain pointer, so AddSystem and the returned
    // reference share the engine's object; the caller must not delete it.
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
    AddJsonFolder<AnimationController>(engine.assets, engine.log, folder, "animation controller");
}

void AddSpriteLibraryFolder(Engine& engine, const std::string& folder) {
    AddJsonFolder<SpriteLibraryAsset>(engine.assets, engine.log, folder, "sprite library");
}

}  // namespace zuno
