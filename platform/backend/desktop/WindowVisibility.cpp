/*
 * Folds SDL's window and app events into three independent flags; each event touches one flag, so
 * a window hidden for two reasons stays hidden until both have ended.
 */
#include "platform/backend/desktop/WindowVisibility.h"

namespace zuno {

bool WindowVisibility::Handle(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
        background_ = e.type == SDL_APP_WILLENTERBACKGROUND;
        return true;
    }
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_HIDDEN: unmapped_ = true; return true;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: unmapped_ = false; return true;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; return true;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can go straight to maximised, so this ends minimising too.
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; return true;
        default: return false;
    }
}

}  // namespace zuno
