/*
 * Turns the page's calls into the engine's pointer events and key presses. The exported C
 * functions at the end check their numbers and hand over to the current WebInput; without one the
 * call is dropped. `down_` remembers the pressed pointers, so that repeated presses and stray
 * releases do not reach the queue.
 */
#include "platform/backend/web/WebInput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

extern "C" {
// WebInput.js
void zuno_input_init();
}

namespace zuno {

WebInput* WebInput::current_ = nullptr;

WebInput::WebInput(PointerQueue& queue, const WebRenderer& renderer) : queue_(queue), renderer_(renderer) {
    current_ = this;
    zuno_input_init();
}

WebInput::~WebInput() {
    // Another WebInput made since may have taken the place; it stays current.
    if (current_ == this) current_ = nullptr;
}

void WebInput::Pointer(PointerEvent::Kind kind, int id, float x, float y) {
    const Vec2 at = renderer_.Box().ToLogical(x, y);
    auto it = std::find_if(down_.begin(), down_.end(), [id](const auto& d) { return d.first == id; });
    switch (kind) {
        case PointerEvent::Kind::Down:
            if (it != down_.end()) return;   // already down: the page repeated itself
            down_.emplace_back(id, at);
            break;
        case PointerEvent::Kind::Move:
            // The position is kept for CancelAll. Pointer 0 may move without being pressed: it is
            // queued but not added to `down_`.
            if (it != down_.end()) it->second = at;
            else if (id != 0) return;        // a finger that is not down (the mouse hovers)
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            // A release that arrives after CancelAll ends here, so a press is not ended twice.
            if (it == down_.end()) return;   // cancelled already
            down_.erase(it);
            break;
    }
    queue_.Push({kind, id, at});
}

void WebInput::CancelAll() {
    // No event brings a position here, so the last one known is sent.
    for (const auto& [id, at] : down_) queue_.Push({PointerEvent::Kind::Cancel, id, at});
    down_.clear();
}

}  // namespace zuno

// kind: 0 down, 1 move, 2 up, 3 cancel.
extern "C" EMSCRIPTEN_KEEPALIVE void zuno_pointer(int kind, int id, float x, float y) {
    zuno::WebInput* input = zuno::WebInput::Current();
    // The range is checked before the cast, which relies on Kind counting in the order given
    // above.
    if (!input || kind < 0 || kind > 3) return;
    input->Pointer(static_cast<zuno::PointerEvent::Kind>(kind), id, x, y);
}

// key: a zuno::Key, as its number (0 space .. 7 escape).
extern "C" EMSCRIPTEN_KEEPALIVE void zuno_key(int key) {
    zuno::WebInput* input = zuno::WebInput::Current();
    if (!input || key < 0 || key > static_cast<int>(zuno::Key::Escape)) return;
    input->KeyPressed(static_cast<zuno::Key>(key));
}
