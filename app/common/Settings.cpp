/*
 * Turns the command line into a Settings record and holds the texts that explain the options.
 * ParseArgs starts from the defaults and goes through the arguments from left to right, so a
 * repeated option keeps its last value, and the first argument it cannot take ends the parse. It
 * does not know --help or -h and refuses them as unknown, so AsksForHelp has to be asked before
 * it. RunnerOnlyOption works on the finished record instead of the arguments.
 */
#include "app/common/Settings.h"

#include <climits>
#include <cmath>
#include <cerrno>
#include <cstdlib>

#include "app/common/Script.h"

namespace zuno::app {

const char* Usage() {
    return "usage: zuno [--headless] [--scene NAME] [--script FILE] [--for SECONDS] [--seed N]\n"
           "            [--catalog URL] [--trace FILE] [--fps N] [--content DIR] [--show-fps]\n"
           "            [--record FILE.wav] [--gate] [--settings FILE] [--monkey SEED] [--kiosk]\n";
}

// The numbers in this text (10 s, 12345, 60, 1 to 1000) repeat the defaults in Settings and the
// bounds in ParseArgs; change them together.
const char* Help() {
    return "zuno: Zuno's house, a touch game for children; plays in a window, or headless on a simulated clock.\n"
           "usage: zuno [OPTION]...\n"
           "  --headless        no window, no sound device, a simulated clock; runs 10 s unless --for or --script\n"
           "  --scene NAME      start in this scene (with the process-wide services) instead of the title\n"
           "  --script FILE     headless: play this script (docs/runner.md), then one more second\n"
           "  --for SECONDS     how long to run: headless without a script 10 s; a window closes itself after it\n"
           "  --seed N          seed of the random numbers (default 12345: two runs are the same)\n"
           "  --catalog URL     the catalogue service's base address (default: the build's)\n"
           "  --trace FILE      write the trace (JSON lines) to FILE instead of standard output\n"
           "  --fps N           headless: simulated frames per second, 1 to 1000 (default 60)\n"
           "  --content DIR     read scenes, pictures and sounds from DIR (default: the build's content)\n"
           "  --record FILE.wav headless: write everything the game sounded to FILE.wav\n"
           "  --show-fps        show the frame-rate label\n"
           "  --gate            headless: the parental gate on (it starts off, so store pages open at once)\n"
           "  --settings FILE   keep the grown-ups' settings in FILE (default: headless none, a window ~/.config/zuno)\n"
           "  --monkey SEED     headless: the monkey plays by itself for --for seconds and reports (docs/runner.md)\n"
           "  --kiosk           full screen; the window's close and the quit keys do nothing; a grown-up quits\n"
           "                    from the grown-ups' corner, behind the gate (which is on for the run)\n"
           "  --help            print this help\n";
}

// Every argument is looked at, also one in the place of a value: "--scene --help" asks for help.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Judges by values that differ from the defaults. When several are set, the order of these tests
// decides which one is named, not the order on the command line.
std::string RunnerOnlyOption(const Settings& s) {
    if (!s.script.empty()) return "--script";
    if (!s.recordFile.empty()) return "--record";
    if (s.fps != Settings{}.fps) return "--fps";
    if (s.gate) return "--gate";
    return {};
}

namespace {
// Lets "inf" and "nan" through, as strtod does; the caller has to test for them.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}
bool ToLong(const std::string& s, long& out) {
    char* end = nullptr;
    // strtol tells of an overflow only through errno and does not clear it on success, so an old
    // error would spoil a good number.
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno == 0;
}
}  // namespace

std::optional<Settings> ParseArgs(const std::vector<std::string>& args, std::string& error) {
    Settings s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so that the loop does not read
        // it as an option. It is taken whatever it looks like: "--scene --gate" asks for a scene
        // named "--gate" and leaves the gate off.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") s.headless = true;
        else if (a == "--show-fps") s.showFps = true;
        else if (a == "--gate") s.gate = true;
        else if (a == "--kiosk") s.kiosk = true;
        else if (a == "--settings") { if (!value(s.settingsFile)) return std::nullopt; }
        else if (a == "--scene") { if (!value(s.scene)) return std::nullopt; }
        else if (a == "--script") { if (!value(s.script)) return std::nullopt; }
        else if (a == "--catalog") { if (!value(s.catalog)) return std::nullopt; }
        else if (a == "--trace") { if (!value(s.traceFile)) return std::nullopt; }
        else if (a == "--content") { if (!value(s.contentDir)) return std::nullopt; }
        else if (a == "--record") { if (!value(s.recordFile)) return std::nullopt; }
        else if (a == "--for") {
            // The tests run in order: a value, a number, a finite one, in range. A missing value
            // has already set its own message, which the empty test below keeps; `error` must
            // therefore be empty when ParseArgs is called, or the range message is not written.
            if (!value(v) || !ToDouble(v, s.seconds) || !std::isfinite(s.seconds) || s.seconds < 0 ||
                s.seconds > kMostSeconds) {
                if (error.empty())
                    error = "--for needs a number of seconds from 0 to " + std::to_string(static_cast<long>(kMostSeconds));
                return std::nullopt;
            }
            s.secondsGiven = true;
        } else if (a == "--seed") {
            long n = 0;
            // strtol accepts a minus sign, so "-1" gets as far as n < 0; without that test the
            // cast to unsigned would wrap it to a huge seed.
            if (!value(v) || !ToLong(v, n) || n < 0 || n > static_cast<long>(UINT_MAX)) {
                if (error.empty()) error = "--seed needs a whole number from 0 to " + std::to_string(UINT_MAX);
                return std::nullopt;
            }
            s.seed = static_cast<unsigned>(n);
        } else if (a == "--monkey") {
            long n = 0;
            if (!value(v) || !ToLong(v, n) || n < 0 || n > static_cast<long>(UINT_MAX)) {
                if (error.empty()) error = "--monkey needs a seed, a whole number from 0 to " + std::to_string(UINT_MAX);
                return std::nullopt;
            }
            // The monkey brings the headless runner with it, so --headless need not be given too.
            s.monkey = s.headless = true;
            s.monkeySeed = static_cast<unsigned>(n);
        } else if (a == "--fps") {
            long n = 0;
            if (!value(v) || !ToLong(v, n) || n < 1 || n > 1000) {
                if (error.empty()) error = "--fps needs a whole number from 1 to 1000";
                return std::nullopt;
            }
            s.fps = static_cast<int>(n);
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    // Tested after the loop, so that it holds whichever of the two options comes first.
    if (s.monkey && !s.script.empty()) {
        error = "--monkey plays by itself: it takes no --script";
        return std::nullopt;
    }
    return s;
}

}  // namespace zuno::app
