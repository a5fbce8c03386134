/*
 * Waits on SDL's performance counter until the next frame is due, then returns the clamped time
 * since the previous call.
 */
#include "platform/backend/desktop/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace zuno {

namespace {
constexpr float kLongestFrame = 0.1f;   // seconds a frame may count for at most
}

FramePacer::FramePacer()
    : last_(SDL_GetPerformanceCounter()), due_(last_), ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

float FramePacer::Next(int fps) {
    if (first_) {
        first_ = false;
        due_ = SDL_GetPerformanceCounter();
    } else if (fps > 0) {
        const std::uint64_t period = static_cast<std::uint64_t>(ticksPerSecond_ / fps);
        // Advancing by a fixed period, not from `now`, keeps a late wake-up from adding to later
        // frames.
        due_ += period;
        std::uint64_t now = SDL_GetPerformanceCounter();
        if (now > due_ + period) due_ = now;   // fell behind: start the schedule again
        while (now < due_) {
            const double ms = static_cast<double>(due_ - now) * 1000.0 / ticksPerSecond_;
            // Sleeps may overrun, so about a millisecond is held back: 10.4 ms left sleeps 9, and
            // the remainder is polled with zero delays.
            if (ms > 1.5) SDL_Delay(static_cast<Uint32>(ms - 1.0));
            else SDL_Delay(0);
            now = SDL_GetPerformanceCounter();
        }
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last_) / ticksPerSecond_);
    last_ = now;
    return std::clamp(dt, 0.0f, kLongestFrame);
}

}  // namespace zuno
