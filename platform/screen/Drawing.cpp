/*
 * Registers a draw system and a hit tester with an engine; the engine owns both, so the returned
 * reference is good only as long as the engine keeps the system.
 */
#include "platform/screen/Drawing.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/HitTester.h"
#include "platform/screen/DrawSystem.h"
#include "platform/screen/HitTest.h"

namespace zuno {

namespace {
class PictureHitTester : public HitTester {
public:
    Node* HitAt(Engine& engine, Vec2 screen) override { return HitTest(engine, screen); }
};
}  // namespace

DrawSystem& InstallDrawing(Engine& engine) {
    auto* draw = engine.Own(std::make_unique<DrawSystem>());
    engine.AddSystem(draw);
    engine.Provide<DrawSystem>(draw);
    engine.Provide<HitTester>(engine.Own(std::make_unique<PictureHitTester>()));
    return *draw;
}

}  // namespace zuno
