// The animation facility on an engine: the frame step, the component classes scenes may
// name ("Animator", "SpriteLibrary", "SpriteResolver") and the assets loaded by name from
// content folders (controllers and sprite libraries, one JSON file each).
// Depends on the engine, the asset registry and the component registry.
#pragma once

#include <string>

#include "platform/anim/AnimationSystem.h"

namespace zuno {

class Engine;

AnimationSystem& InstallAnimation(Engine& engine);
void RegisterAnimationTypes();
// Controller "<name>" from "<folder>/<name>.json".
void AddAnimatorFolder(Engine& engine, const std::string& folder);
// Sprite library "<name>" from "<folder>/<name>.json".
void AddSpriteLibraryFolder(Engine& engine, const std::string& folder);

}  // namespace zuno
