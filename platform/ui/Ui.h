// The UI layer's component classes, registered by the names scenes use: Canvas, UIRect,
// Image, UIGroup, Button, Label. The UI has no frame step of its own: the drawing layer
// draws it (InstallDrawing) and pointer input reaches its buttons (InstallInput).
// Depends on the registry.
#pragma once

namespace zuno {

void RegisterUiTypes();

}  // namespace zuno
