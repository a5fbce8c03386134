#include "platform/backend/web/WebFrameClock.h"

#include <algorithm>

namespace zuno {

double WebFrameClock::Next(double nowMs, int fps) {
    const double period = 1000.0 / (fps > 0 ? fps : 60);
    if (restart_) {
        restart_ = false;
        lastMs_ = nowMs - period;
        dueMs_ = nowMs;
    }
    if (fps > 0) {
        // A refresh a little early still counts: display timestamps jitter.
        if (nowMs < dueMs_ - period * 0.25) return -1;
        dueMs_ += period;
        // Fell behind by more than a frame (a stall, a slow display): start the schedule again
        // from this step instead of catching up with a burst of steps.
        if (dueMs_ < nowMs - period) dueMs_ = nowMs + period;
    }
    const double seconds = std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kLongestStep);
    lastMs_ = nowMs;
    return seconds;
}

}  // namespace zuno
