// Setting up the UI layer, pointer input, the world pictures and the draw list on an engine.
//   InstallUi      adds the input system (step 2) and the draw system (step 7), owned by the
//                  engine, and provides InputSystem, PointerQueue and DrawSystem as services
//   RegisterUiTypes registers the component classes by the names scenes use: Canvas, UIRect,
//                  Image, UIGroup, Button, Label, Camera, WorldSprite, BoxCollider2D
// Depends on everything it installs.
#pragma once

namespace zuno {

class Engine;

void InstallUi(Engine& engine);
void RegisterUiTypes();

}  // namespace zuno
