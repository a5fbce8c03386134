// Frame timing: scaled and unscaled delta time, a time scale, the frame count and the
// pacing settings that the backends honour (vertical-sync count, target frame rate).
#pragma once

namespace zuno {

struct Time {
    float deltaTime = 0;            // seconds of game time this frame (scaled)
    float unscaledDeltaTime = 0;    // seconds of real time this frame
    float timeScale = 1;            // game time per real time
    double time = 0;                // seconds of game time since the start
    double unscaledTime = 0;        // seconds of real time since the start
    int frameCount = 0;             // frames begun since the start (the first frame is 1)
    int vSyncCount = 1;             // 0: do not wait for the display's refresh
    int targetFrameRate = -1;       // frames per second the backend paces to; -1: as fast as the display

    // Sums in double so that a clock of exact 1/60 s steps stays exact over long runs.
    void Advance(double unscaledDelta) {
        unscaledDeltaTime = static_cast<float>(unscaledDelta);
        deltaTime = static_cast<float>(unscaledDelta * timeScale);
        unscaledTime += unscaledDelta;
        time += unscaledDelta * timeScale;
        ++frameCount;
    }
};

}  // namespace zuno
