/*
 * Ties the world component classes to the type names that scenes use, which must stay as they are.
 */
#include "platform/world/World.h"

#include "platform/content/Registry.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

void RegisterWorldTypes() {
    Registry& r = Registry::Instance();
    r.Register<Camera>("Camera");
    r.Register<WorldSprite>("WorldSprite");
    r.Register<BoxCollider2D>("BoxCollider2D");
}

}  // namespace zuno
