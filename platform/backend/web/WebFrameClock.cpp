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
        if (dueMs_ < nowMs - period) dueMs_ = nowMs;   // fell behind (a slow display): start again
    }
    const double seconds = std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kLongestStep);
    lastMs_ = nowMs;
    return seconds;
}

}  // namespace zuno
