// An engine with everything the shared app services run on (UI and input, tweens, sound on
// the simulated clock, particles) and a live scene built in code, with a camera at the
// origin: world (x, y) is on screen at (960 + 100 x, 540 + 100 y).
// Components are set up on a switched-off node (Off) and created when it is switched on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/input/PointerQueue.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {

class CoreFixture : public EngineFixture {
protected:
    CoreFixture();

    // A switched-off node (a root, or a child of `parent`).
    Node* Off(const std::string& name, Node* parent = nullptr);
    Node* AddCanvas(const std::string& name);
    // A rectangle with centred anchors and pivot at `anchored` in its parent, with an image.
    Node* AddImage(Node* parent, const std::string& name, Vec2 anchored, Vec2 size);
    // A world node with a box collider of `size` world units.
    Node* AddBox(const std::string& name, Vec3 at, Vec2 size);
    static Vec2 ScreenOf(Vec2 world) { return {960 + 100 * world.x, 540 + 100 * world.y}; }

    // Pointer actions in logical pixels, one frame each.
    void Press(Vec2 at);
    void MoveTo(Vec2 at);
    void Release(Vec2 at);
    void Tap(Vec2 at);
    // Press at `from`, move past the drag threshold, move to `to`, release there.
    void Drag(Vec2 from, Vec2 to);

    // A silent clip of `seconds` named `name`.
    static std::shared_ptr<AudioClip> Clip(const char* name, double seconds);
    // The sound and volume lines of one source, in order: "play tune 0.5", "oneshot click 2",
    // "stop tune", "loop-off hum", "volume 0.5".
    std::vector<std::string> Sounds(const std::string& source) const;
    std::vector<std::string> Errors() const { return engine->log.Errors(); }

    Scene* scene = nullptr;
    Node* camera = nullptr;

private:
    void Push(PointerEvent::Kind kind, Vec2 at);
};

}  // namespace zuno::test
