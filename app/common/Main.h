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
    // Writes what the screen shows now as a 1920 x 1080 PNG.
    std::function<bool(Engine& engine, const std::string& file, std::string& error)> screenshot;
    // Plays in a window; empty when this build has no desktop backend.
    std::function<int(const Settings& settings)> desktop;
};

int Main(int argc, char** argv, const EntryPoints& entry);

}  // namespace zuno::app
