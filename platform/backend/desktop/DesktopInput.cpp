/*
 * Turns SDL mouse, finger and key events into queue entries, with positions mapped through the
 * view that SetView stores. SetView has to follow each change of the output size, or presses land
 * in the wrong place. Handle gives the mouse pointer id 0 and each finger a fresh id from 1 up;
 * HandleKey uses no stored state.
 */
#include "platform/backend/desktop/DesktopInput.h"

#include <optional>

namespace zuno {

void DesktopInput::SetView(const Letterbox& box, float density, int outW, int outH) {
    box_ = box;
    density_ = density > 0 ? density : 1;
    outW_ = outW;
    outH_ = outH;
}

// With density 2, a click at window point (100, 50) is output pixel (200, 100) before the
// letterbox maps it.
Vec2 DesktopInput::FromWindow(float x, float y) const { return box_.ToLogical(x * density_, y * density_); }

// SDL gives finger positions as fractions of the window: 0.5 across a 1920-pixel output is pixel
// 960.
Vec2 DesktopInput::FromTouch(float nx, float ny) const {
    return box_.ToLogical(nx * static_cast<float>(outW_), ny * static_cast<float>(outH_));
}

bool DesktopInput::Handle(const SDL_Event& e, PointerQueue& q) {
    using K = PointerEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Ignored buttons still return true: the event was a pointer event, just not one to
            // queue.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            q.Push({mouseDown_ ? K::Down : K::Up, 0, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            q.Push({K::Move, 0, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            return true;
        case SDL_FINGERDOWN: {
            const int id = nextFingerId_++;
            fingers_[e.tfinger.fingerId] = id;
            q.Push({K::Down, id, FromTouch(e.tfinger.x, e.tfinger.y)});
            return true;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger with no recorded press is dropped, so a Move never comes before its Down.
            if (it != fingers_.end()) q.Push({K::Move, it->second, FromTouch(e.tfinger.x, e.tfinger.y)});
            return true;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) return true;
            q.Push({K::Up, it->second, FromTouch(e.tfinger.x, e.tfinger.y)});
            fingers_.erase(it);
            return true;
        }
        default: return false;
    }
}

bool DesktopInput::HandleKey(const SDL_Event& e, KeyQueue& keys) {
    if (e.type != SDL_KEYDOWN || e.key.repeat || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return false;
    std::optional<Key> key;
    switch (e.key.keysym.sym) {
        case SDLK_SPACE: key = Key::Space; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Enter; break;
        case SDLK_TAB: key = Key::Tab; break;
        case SDLK_LEFT: key = Key::Left; break;
        case SDLK_RIGHT: key = Key::Right; break;
        case SDLK_UP: key = Key::Up; break;
        case SDLK_DOWN: key = Key::Down; break;
        case SDLK_ESCAPE: key = Key::Escape; break;
        default: return false;
    }
    // Every path that reaches this line has set `key`.
    keys.Push(*key);
    return true;
}

}  // namespace zuno
