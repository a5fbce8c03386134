// The world layer's component classes, registered by the names scenes use: Camera,
// WorldSprite, BoxCollider2D. The world has no frame step of its own: the drawing layer
// draws its sprites and the input system hits its colliders. Depends on the registry.
#pragma once

namespace zuno {

void RegisterWorldTypes();

}  // namespace zuno
