#include "app/common/Settings.h"

#include <cstdlib>

namespace zuno::app {

const char* Usage() {
    return "usage: zuno [--headless] [--scene NAME] [--script FILE] [--for SECONDS] [--seed N]\n"
           "            [--catalog URL] [--trace FILE] [--fps N] [--content DIR] [--show-fps]\n"
           "            [--record FILE.wav] [--gate] [--settings FILE]\n";
}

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
           "  --help            print this help\n";
}

bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

namespace {
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}
bool ToLong(const std::string& s, long& out) {
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}
}  // namespace

std::optional<Settings> ParseArgs(const std::vector<std::string>& args, std::string& error) {
    Settings s;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        else if (a == "--settings") { if (!value(s.settingsFile)) return std::nullopt; }
        else if (a == "--scene") { if (!value(s.scene)) return std::nullopt; }
        else if (a == "--script") { if (!value(s.script)) return std::nullopt; }
        else if (a == "--catalog") { if (!value(s.catalog)) return std::nullopt; }
        else if (a == "--trace") { if (!value(s.traceFile)) return std::nullopt; }
        else if (a == "--content") { if (!value(s.contentDir)) return std::nullopt; }
        else if (a == "--record") { if (!value(s.recordFile)) return std::nullopt; }
        else if (a == "--for") {
            if (!value(v) || !ToDouble(v, s.seconds) || s.seconds < 0) {
                if (error.empty()) error = "--for needs a number of seconds";
                return std::nullopt;
            }
            s.secondsGiven = true;
        } else if (a == "--seed") {
            long n = 0;
            if (!value(v) || !ToLong(v, n) || n < 0) {
                if (error.empty()) error = "--seed needs a whole number";
                return std::nullopt;
            }
            s.seed = static_cast<unsigned>(n);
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
    return s;
}

}  // namespace zuno::app
