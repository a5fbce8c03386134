// Start-up of the zuno program for every target. The program's main() hands in what only
// some builds have (the desktop window, offscreen screenshots).
#pragma once

#include <functional>
#include <string>

namespace zuno {
class Engine;
}

namespace zuno::app {

struct Settings;

struct EntryPoints {
    // Writes what the screen shows now as a PNG: the 1920 x 1080 frame and as much around it
    // as a screen of `aspect` (width / height) shows.
    std::function<bool(Engine& engine, const std::string& file, float aspect, std::string& error)> screenshot;
    // Plays in a window; empty when this build has no desktop backend.
    std::function<int(const Settings& settings)> desktop;
};

int Main(int argc, char** argv, const EntryPoints& entry);

// Real milliseconds since the program started (taken before main runs), and the wall clock
// in milliseconds since 1970, for the "first-frame" trace event that a launcher can hold
// against the moment it started the program.
double MillisecondsSinceStart();
double EpochMilliseconds();

}  // namespace zuno::app
