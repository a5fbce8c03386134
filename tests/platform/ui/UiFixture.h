// An engine with input, drawing, the UI and the world set up and a live scene built in code: a camera, canvases,
// rectangles with images, world boxes; and pointer actions that run one frame each.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerHandlers.h"
#include "platform/screen/Drawing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Ui.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"
#include "platform/world/WorldSprite.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {

// Writes every pointer event it gets as "node:event" into a shared list.
class EventLog : public Component,
                 public PressHandler,
                 public ReleaseHandler,
                 public ClickHandler,
                 public DragBeginHandler,
                 public DragHandler,
                 public DragEndHandler {
public:
    explicit EventLog(std::vector<std::string>* out) : out_(out) {}
    void OnPointerPress(const PointerData& e) override { Add("press", e); }
    void OnPointerRelease(const PointerData& e) override { Add("release", e); }
    void OnPointerClick(const PointerData& e) override { Add("click", e); }
    void OnDragBegin(const PointerData& e) override { Add("begin", e); }
    void OnDrag(const PointerData& e) override { Add("drag", e); }
    void OnDragEnd(const PointerData& e) override { Add("end", e); }
    PointerData last;

private:
    void Add(const char* what, const PointerData& e) {
        last = e;
        out_->push_back(GetNode().Name() + ":" + what);
    }
    std::vector<std::string>* out_;
};

class UiFixture : public EngineFixture {
protected:
    UiFixture();

    Node* AddCamera(Vec3 at = {0, 0, -10});
    Node* AddCanvas(const std::string& name, int sortOrder = 0, Node* parent = nullptr);
    // A rectangle with centred anchors and pivot at `anchored` in its parent, with an image.
    Node* AddImage(Node* parent, const std::string& name, Vec2 anchored, Vec2 size);
    // A world node with a box collider of `size` world units.
    Node* AddBox(const std::string& name, Vec3 at, Vec2 size, int drawOrder = 0);

    // Pointer actions in logical pixels, one frame each.
    void Press(Vec2 at, int id = 0);
    void MoveTo(Vec2 at, int id = 0);
    void Release(Vec2 at, int id = 0);
    void Tap(Vec2 at);
    void Push(PointerEvent::Kind kind, Vec2 at, int id);
    PointerQueue& Queue() { return *engine->Service<PointerQueue>(); }
    InputSystem& Input() { return *engine->Service<InputSystem>(); }

    Scene* scene = nullptr;
};

}  // namespace zuno::test
