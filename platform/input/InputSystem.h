// The input system (frame step 2): drains the engine's PointerQueue, keeps the polling state
// of the primary pointer and delivers the pointer events of PointerHandlers.h to the nodes
// that the engine's HitTester (HitTester.h) finds; without one, presses land on nothing (and
// one error line says so).
// A PressWatcher service (PressWatcher.h) sees each press first and may keep it.
// One pointer drives the events at a time: the first to go down while none is held. Other
// fingers that go down meanwhile are ignored until they are lifted; they neither start a
// second press nor disturb the one under way. A cancelled pointer is released without a
// click. A release away from the last move first moves there. When the engine pauses, what
// is queued is handled and a press under way ends as if released where it was last seen
// (a release without a click, the drag's end included), so nothing stays held meanwhile.
// Depends on the engine, the hit tester and the camera (what follows it is placed first).
#pragma once

#include <vector>

#include "platform/engine/System.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerQueue.h"
#include "platform/scene/Ref.h"

namespace zuno {

class Engine;
class Node;

class InputSystem : public System {
public:
    // The raw events the backend or the runner pushes; drained at every frame's step 2.
    PointerQueue& Queue() { return queue_; }

    void Input(Engine& engine) override;
    void Paused(Engine& engine, bool paused) override;

    // Polling state of the primary pointer, for this frame.
    bool WentDown() const { return wentDown_; }   // it went down in this frame
    bool WentUp() const { return wentUp_; }       // it went up (or was cancelled) in this frame
    bool Held() const { return held_; }
    Vec2 Position() const { return position_; }   // logical pixels: now, or where it was last seen

private:
    struct Press {
        Ref<Node> press, release, click, drag;    // where each kind of event of this press goes
        PointerData data;
    };
    void Handle(Engine& e, const PointerEvent& ev);
    void Begin(Engine& e, int id, Vec2 at);
    void Move(Engine& e, Vec2 at);
    void End(Engine& e, Vec2 at, bool mayClick);
    Node* HitAt(Engine& e, Vec2 at);

    PointerQueue queue_;
    bool held_ = false;
    int primary_ = 0;
    std::vector<int> ignored_;                    // other fingers that are down
    bool wentDown_ = false;
    bool wentUp_ = false;
    Vec2 position_;
    Press current_;
    bool reportedNoHitTester_ = false;
};

// Polling helpers for components, on the current engine (false and (0, 0) without one).
bool PointerWentDown();
bool PointerHeld();
Vec2 PointerPosition();

}  // namespace zuno
