// Whether the desktop window can be seen, from SDL's window and app events: hidden (unmapped,
// on another workspace), minimised, or the app sent to the background (a phone or tablet
// running the desktop build). Each is its own flag, so a minimised window that is then
// unmapped stays hidden until it is both shown and restored; some systems send a restore
// of their own right after hiding a window, and only the showing counts then.
// Depends on SDL's events only.
#pragma once

#include <SDL.h>

namespace zuno {

class WindowVisibility {
public:
    // Takes note of one event; false when it says nothing about visibility.
    bool Handle(const SDL_Event& e);
    bool Hidden() const { return unmapped_ || minimised_ || background_; }

private:
    bool unmapped_ = false;
    bool minimised_ = false;
    bool background_ = false;
};

}  // namespace zuno
