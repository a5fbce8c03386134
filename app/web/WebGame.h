// The game in a web page: the app on its engine with the browser's devices (WebGL drawing,
// Web Audio, pointer events, fetch, new tabs, vibration), stepped by the display's animation
// frames at the engine's target frame rate. The game pauses while the page is hidden. With
// the console trace on, every trace line goes to the browser console, and Where() (where a
// runner target is on the screen) and Stats() (the clock) answer the page's test hooks.
#pragma once

#include <memory>
#include <string>

#include "app/common/App.h"
#include "platform/backend/web/WebAudio.h"
#include "platform/backend/web/WebFrameClock.h"
#include "platform/backend/web/WebInput.h"
#include "platform/backend/web/WebRenderer.h"
#include "platform/render/TextRaster.h"

namespace zuno::app {

class WebGame {
public:
    WebGame(const Settings& settings, bool consoleTrace);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Asks for the first scene and starts the frame loop.
    void Start();
    // One display refresh at `nowMs` (display time in milliseconds).
    void Refresh(double nowMs);
    void SetVisible(bool visible);
    // The browser's prefers-reduced-motion has changed.
    void SetReducedMotion(bool reduced);
    // A runner target's centre on the logical screen as JSON: {"x","y","visible"} or {"error"}.
    std::string Where(const std::string& target);
    // The engine's clock as JSON: frame, time, unscaledTime (seconds), targetFrameRate.
    std::string Stats();

    static WebGame* Current() { return current_; }

private:
    static WebGame* current_;
    App app_;
    bool consoleTrace_;
    TextRaster text_;
    std::unique_ptr<WebRenderer> renderer_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<WebInput> input_;
    WebFrameClock clock_;
    bool presented_ = false;
};

}  // namespace zuno::app
