// Frame pacing on the desktop: waits out the rest of a frame at the target frame rate
// (sleeping, not spinning, so an idle game does not burn a core) and measures each
// frame's real duration, capped so that a pause (a dragged window) does not jump the game.
#pragma once

#include <cstdint>

namespace zuno {

class FramePacer {
public:
    FramePacer();
    // Sleeps until the next frame is due at `targetFrameRate` (<= 0: no wait) and returns
    // the seconds since the previous call. The first frame is due at once.
    float Next(int targetFrameRate);

private:
    bool first_ = true;
    std::uint64_t last_;
    std::uint64_t due_;
    double ticksPerSecond_;
};

}  // namespace zuno
