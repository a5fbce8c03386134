// Setting up pointer input on an engine: InstallInput adds the input system (frame step 2),
// owned by the engine, and provides InputSystem (polling), PointerQueue (what backends and
// the headless runner push) and KeyQueue (their key presses, Keys.h) as services. Presses find their nodes through the HitTester that
// the drawing layer provides (InstallDrawing). Depends on the engine and the input system.
#pragma once

namespace zuno {

class Engine;
class InputSystem;

InputSystem& InstallInput(Engine& engine);

}  // namespace zuno
