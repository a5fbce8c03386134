// The game in a desktop window (SDL2): drawing, sound, mouse and touch, real HTTPS.
#pragma once

#include <string>

namespace zuno {
class Engine;
}

namespace zuno::app {

struct Settings;

// Plays until the window is closed; returns the exit status. Without a display it says so in
// one line, names the alternatives and returns 1.
int RunDesktop(const Settings& settings);

// Draws what the engine's screen shows now offscreen, on a screen of `aspect` (width /
// height), and writes it as a PNG (Letterbox::PictureSize: 1920 x 1080 at 16:9).
bool DesktopScreenshot(Engine& engine, const std::string& file, float aspect, std::string& error);

}  // namespace zuno::app
