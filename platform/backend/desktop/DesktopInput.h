// Mouse and touch from SDL events, as the engine's raw pointer events in logical pixels.
// The first finger down is the primary pointer; each finger keeps its id from down to up.
// Mouse events that the system makes up from touches are dropped, so one touch is never
// two presses. Key presses of the keys the game answers (Keys.h) go to the key queue; a
// held key's repeats and presses with Ctrl, Alt or the system key do not.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/input/Keys.h"
#include "platform/input/PointerQueue.h"
#include "platform/render/Letterbox.h"

namespace zuno {

class DesktopInput {
public:
    // Window size in output pixels and the window-to-output factor (high-density displays).
    void SetView(const Letterbox& box, float pixelsPerWindowPoint, int outputWidth, int outputHeight);
    // Handles one event; returns false when it is not a pointer event.
    bool Handle(const SDL_Event& e, PointerQueue& queue);
    // Handles one key event; returns false when it is not a key the game answers.
    static bool HandleKey(const SDL_Event& e, KeyQueue& keys);

private:
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromTouch(float nx, float ny) const;
    Letterbox box_;
    float density_ = 1;
    int outW_ = 1920, outH_ = 1080;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;   // finger -> pointer id
    int nextFingerId_ = 1;                  // the mouse is pointer 0
};

}  // namespace zuno
