/*
 * Turns the command line into one run and its exit status: 0 after the help, 2 for rejected
 * arguments, otherwise what the window or the headless runner returns. Without the headless
 * setting the window is preferred, and the runner steps in when the build supplied none.
 */
#include "app/common/Main.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/Runner.h"
#include "app/common/Settings.h"
#include "app/common/StopSignals.h"

namespace zuno::app {

namespace {
const auto kStarted = std::chrono::steady_clock::now();   // set while the program is loaded
}  // namespace

double MillisecondsSinceStart() {
    // The steady clock never jumps when the system time is set, so differences stay valid.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStarted).count();
}

double EpochMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int Main(int argc, char** argv, const EntryPoints& entry) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Asked before parsing, so help appears even beside an option that ParseArgs would reject.
    if (AsksForHelp(args)) {
        std::fputs(Help(), stdout);
        return 0;
    }
    std::string error;
    auto settings = ParseArgs(args, error);
    if (!settings) {
        std::fprintf(stderr, "zuno: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (!settings->headless && entry.desktop) {
        // The window plays by touch and mouse: the runner's own options would be ignored there.
        if (const std::string option = RunnerOnlyOption(*settings); !option.empty()) {
            std::fprintf(stderr, "zuno: %s is an option of the headless runner: it needs --headless\n%s", option.c_str(),
                         Usage());
            return 2;
        }
        return entry.desktop(*settings);
    }
    if (!settings->headless)
        std::fprintf(stderr, "zuno: this build has no window; running the headless runner instead\n");
    // Only runner runs get here with signals caught; the window branch has already returned.
    CatchStopSignals();
    const int status = RunHeadless(*settings, entry.screenshot);
    EndByStopSignal();
    return status;
}

}  // namespace zuno::app
