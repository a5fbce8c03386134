/*
 * Turns the command line into settings and passes them to the desktop window or the headless
 * runner, whose result becomes the exit code; a help request ends with 0 and unreadable arguments
 * with 2 before either starts.
 */
#include "app/common/Main.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/Runner.h"
#include "app/common/Settings.h"

namespace zuno::app {

namespace {
const auto kStarted = std::chrono::steady_clock::now();   // set while the program is loaded
}  // namespace

// Measured on the steady clock, so a change of the system time during the run cannot distort it.
double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStarted).count();
}

double EpochMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int Main(int argc, char** argv, const EntryPoints& entry) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
    if (!settings->headless && entry.desktop) return entry.desktop(*settings);
    // Reached with an empty desktop function; the settings passed on still have headless false.
    if (!settings->headless)
        std::fprintf(stderr, "zuno: this build has no window; running the headless runner instead\n");
    return RunHeadless(*settings, entry.screenshot);
}

}  // namespace zuno::app
