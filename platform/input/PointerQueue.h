// Raw pointer input as the backends (or the headless runner) deliver it, in logical screen
// pixels (1920 x 1080, origin at the bottom-left corner, y up). The input system drains the
// queue once a frame and turns it into polling state and pointer events.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace zuno {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int id = 0;           // finger or mouse; stays the same from Down to Up
    Vec2 screen;          // logical pixels
};

class PointerQueue {
public:
    void Push(PointerEvent e) { events_.push_back(e); }
    std::vector<PointerEvent> Take() {
        std::vector<PointerEvent> out;
        out.swap(events_);
        return out;
    }
    bool Empty() const { return events_.empty(); }

private:
    std::vector<PointerEvent> events_;
};

}  // namespace zuno
