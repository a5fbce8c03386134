// Pointer input from the page: mouse, touch and pen through the canvas's pointer events
// (WebInput.js), as the engine's raw pointer events in logical pixels. The mouse is pointer
// 0; each finger gets its own id from 1 on and keeps it from down to up, so a second finger
// is a second pointer (which the input system ignores while the first is held). Only pointer
// events are listened to, so a touch never also arrives as a mouse click. Positions go
// through the letterbox of the picture last drawn. When the page is hidden, every pointer
// still down is cancelled: its release may never come. Key presses on the page of the keys
// the game answers (Keys.h; no repeats, none with Ctrl, Alt or the system key, none typed
// into a text field) go to the key queue, and the browser does not act on them as well.
// Depends on the pointer and key queues and the renderer's letterbox.
#pragma once

#include <utility>
#include <vector>

#include "platform/backend/web/WebRenderer.h"
#include "platform/input/Keys.h"
#include "platform/input/PointerQueue.h"

namespace zuno {

class WebInput {
public:
    WebInput(PointerQueue& queue, const WebRenderer& renderer);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // One event from the page; x, y in canvas pixels from the top-left corner.
    void Pointer(PointerEvent::Kind kind, int id, float x, float y);
    // Cancels every pointer that is down.
    void CancelAll();
    // Where key presses go (none: they are dropped).
    void SetKeys(KeyQueue* keys) { keys_ = keys; }
    void KeyPressed(Key key) {
        if (keys_) keys_->Push(key);
    }

    static WebInput* Current() { return current_; }

private:
    static WebInput* current_;
    PointerQueue& queue_;
    KeyQueue* keys_ = nullptr;
    const WebRenderer& renderer_;
    std::vector<std::pair<int, Vec2>> down_;   // pointer id, last logical position
};

}  // namespace zuno
