// The program's settings: build defaults, overridden by the command line (and, in the
// browser, by the page address).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zuno::app {

struct Settings {
    bool headless = false;
    std::string scene;              // first scene; empty: the title scene
    std::string script;             // runner script file; empty: run for `seconds`
    double seconds = 10;            // --for
    bool secondsGiven = false;      // --for was given: a window closes itself after that time
    unsigned seed = 12345;          // --seed
    std::string catalog;            // catalogue base address; empty: the build default
    std::string traceFile;          // --trace; empty: standard output
    int fps = 60;                   // --fps: frames per simulated second
    std::string contentDir;         // --content; empty: the build's content folders
    bool showFps = false;           // --show-fps: the frame-rate label
    std::string recordFile;         // --record: headless, write everything the game sounded to this WAV
    bool monkey = false;            // --monkey SEED: headless, the monkey plays (app/common/Monkey.h)
    unsigned monkeySeed = 0;
    double monkeyNetworkSeconds = 10;   // real seconds the monkey waits for HTTP answers in a whole run
    bool gate = false;              // --gate: the parental gate on (the headless runner starts with it off)
    std::string settingsFile;       // --settings: the grown-ups' settings file (headless: none, the defaults)
    bool kiosk = false;             // --kiosk: full screen, no quitting but from the grown-ups' corner (gate on)
};

// Reads the arguments; on a usage fault returns nothing and sets `error`.
std::optional<Settings> ParseArgs(const std::vector<std::string>& args, std::string& error);
const char* Usage();
// `zuno --help`: what the program does and every option, one line each.
const char* Help();
// True when the arguments ask for the help (--help or -h anywhere).
bool AsksForHelp(const std::vector<std::string>& args);
// The first option given that only the headless runner carries out (--script, --record,
// --fps, --gate), or empty: the window refuses them rather than ignore them.
std::string RunnerOnlyOption(const Settings& settings);

}  // namespace zuno::app
