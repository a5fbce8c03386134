// The pointer events that components receive, and the small interfaces through which they
// receive them. A component implements the interfaces of the events it wants; the input
// system finds, from the picture under the pointer upward, the nearest node with a handler
// of that kind and calls every live one on that node:
//   press       the pointer went down over the node
//   release     the pointer went up (sent to what the press went to, wherever it is let go)
//   click       the pointer went up over the same clickable node that it went down on
//   drag begin  the pressed pointer moved further than the drag threshold
//   drag        each move after that
//   drag end    the pointer went up after a drag began
// Drag events go to the nearest node with any drag handler, from the press on. All events of
// one press go to the same nodes. Depends on math, Ref and the camera.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/world/Camera.h"

namespace zuno {

class Node;

// Logical pixels a pressed pointer moves before a drag begins.
constexpr float kDragThreshold = 10;

struct PointerData {
    int pointerId = 0;           // the backend's id of the finger or mouse
    Vec2 position;               // logical pixels: where the pointer is now
    Vec2 delta;                  // logical pixels moved since the previous event of this press
    Vec2 pressPosition;          // logical pixels: where the press began
    Ref<Node> pressed;           // the picture the press landed on (may be empty)
    Ref<Camera> pressCamera;     // the main camera when the press began (may be empty)
    bool dragging = false;       // a drag has begun in this press
};

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerPress(const PointerData& e) = 0;
};

class ReleaseHandler {
public:
    virtual ~ReleaseHandler() = default;
    virtual void OnPointerRelease(const PointerData& e) = 0;
};

class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void OnPointerClick(const PointerData& e) = 0;
};

class DragBeginHandler {
public:
    virtual ~DragBeginHandler() = default;
    virtual void OnDragBegin(const PointerData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerData& e) = 0;
};

class DragEndHandler {
public:
    virtual ~DragEndHandler() = default;
    virtual void OnDragEnd(const PointerData& e) = 0;
};

}  // namespace zuno
