// Frame pacing in the browser: the display calls once per refresh (60, 90, 120 Hz or other);
// the engine steps at its target frame rate, so refreshes that come too early are skipped
// (a 120 Hz screen steps every other one, a 90 Hz screen two of three). Each step counts the
// real time since the previous one, capped so that a stall does not jump the game; after the
// page was hidden the first step counts as one frame, so the game resumes where it stopped.
// Plain arithmetic on the display's timestamps; depends on nothing.
#pragma once

namespace zuno {

class WebFrameClock {
public:
    static constexpr double kLongestStep = 0.1;   // seconds one step counts for at most

    // The seconds to step the engine by at this refresh (display time in milliseconds), or a
    // negative number to skip it. `targetFrameRate` <= 0 steps at every refresh.
    double Next(double nowMs, int targetFrameRate);
    // The page is shown again: the next step counts as one frame.
    void Resume() { restart_ = true; }

private:
    double lastMs_ = 0;    // display time of the last step
    double dueMs_ = 0;     // display time the next step is due at
    bool restart_ = true;
};

}  // namespace zuno
