// Setting up what the screen shows on an engine: InstallDrawing adds the draw system (frame
// step 7, owned by the engine; Engine::Service<DrawSystem>) and provides the input system's
// HitTester, the hit test of HitTest.h, which follows the same walk as the draw list.
// Depends on the engine, the draw system and the hit test.
#pragma once

namespace zuno {

class DrawSystem;
class Engine;

DrawSystem& InstallDrawing(Engine& engine);

}  // namespace zuno
