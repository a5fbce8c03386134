/*
 * Connects the engine to the browser's devices and lets the browser drive it, through the
 * animation-frame callback and the exported C functions that the page calls. Both find the game
 * through one static pointer, which the constructor sets and the destructor clears; with no game,
 * a call does nothing or gets a fixed answer. The constructor installs the devices before Start
 * asks for a scene. The paused state lives in the engine, where Refresh and SetVisible both look
 * it up.
 */
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/common/Targets.h"
#include "core/GrownUpSettings.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/web/WebHttpClient.h"
#include "platform/backend/web/WebPacks.h"
#include "platform/backend/web/WebSettingsStore.h"
#include "platform/backend/web/WebUrlOpener.h"
#include "platform/backend/web/WebVibration.h"
#include "platform/input/Keys.h"
#include "platform/input/PointerQueue.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/services/MotionPreference.h"

extern "C" {
// WebPage.js
void zuno_console_line(const char* line);
void zuno_page_watch();
// Non-zero when reduced motion is wanted at the time of the call; later changes arrive through
// zuno_motion_reduced.
int zuno_motion_watch();
}

namespace zuno::app {

namespace {
Settings ForThePage(Settings s) {
    s.headless = false;   // a device pulls the mixer
    return s;
}

// Returning true keeps the animation-frame loop going, even through refreshes where the game is
// paused or absent.
EM_BOOL OnRefresh(double nowMs, void*) {
    if (WebGame* game = WebGame::Current()) game->Refresh(nowMs);
    return EM_TRUE;
}
}  // namespace

WebGame* WebGame::current_ = nullptr;

// Member order matters here: the renderer keeps the address of text_ and the input refers to the
// renderer, so each is declared after what it uses and is destroyed before it.
WebGame::WebGame(const Settings& settings, bool consoleTrace)
    : app_(ForThePage(settings)), consoleTrace_(consoleTrace), text_(DefaultFontFile()) {
    // Set before the page starts watching, so that a call from the page already finds this game.
    current_ = this;
    Engine& engine = app_.GetEngine();
    if (consoleTrace_) {
        engine.trace.SetSink([](const std::string& line) { zuno_console_line(line.c_str()); });
        engine.log.SetEcho(false);   // the trace carries the log lines
    }
    if (!text_.Ok()) engine.log.Error(text_.Error() + ": labels are not drawn");
    InstallScenePacks(engine, *engine.Own(std::make_unique<WebPackFetcher>()), app_.ContentDir());
    InstallWebHttp(engine);
    InstallWebUrlOpener(engine);
    InstallWebVibration(engine);
    InstallSettingsStore(engine, std::make_unique<WebSettingsStore>());
    renderer_ = std::make_unique<WebRenderer>(&text_);
    if (!renderer_->Ok()) engine.log.Error("this browser has no WebGL: nothing can be drawn");
    engine.Provide<Presenter>(renderer_.get());
    // Without a mixer audio_ stays null, and Refresh then steps the engine alone.
    if (auto* mixer = engine.Service<Mixer>()) audio_ = std::make_unique<WebAudio>(*mixer);
    if (auto* queue = engine.Service<PointerQueue>()) {
        input_ = std::make_unique<WebInput>(*queue, *renderer_);
        input_->SetKeys(engine.Service<KeyQueue>());
    }
    zuno_page_watch();
    // The browser's prefers-reduced-motion, now and whenever it changes (zuno_motion_reduced).
    InstallMotionPreference(engine, "the browser").reduced = zuno_motion_watch() != 0;
}

WebGame::~WebGame() {
    // The engine holds a plain pointer to the renderer, and app_, declared first, is destroyed
    // last; the pointer is withdrawn while both still exist.
    app_.GetEngine().Provide<Presenter>(nullptr);
    // Clears the pointer only if it is still this game's, so a game made later stays registered.
    if (current_ == this) current_ = nullptr;
}

void WebGame::Start() {
    app_.Start();
    emscripten_request_animation_frame_loop(OnRefresh, nullptr);
}

void WebGame::Refresh(double nowMs) {
    Engine& engine = app_.GetEngine();
    if (engine.Paused()) return;
    const double seconds = clock_.Next(nowMs, engine.time.targetFrameRate);
    // A negative step means no frame is due at this refresh: neither the engine nor the audio
    // advances.
    if (seconds < 0) return;
    engine.Frame(seconds);
    if (audio_) audio_->Frame(seconds);
    if (!presented_) {
        presented_ = true;   // since the page's navigation began, as window.zuno.firstFrameMs
        engine.trace.Emit("first-frame", {{"ms", emscripten_get_now()}});
    }
}

// A hidden page pauses the game as a hidden window does on the desktop (Engine::Pause): the
// page's own part is the pointers it still counts as down and the pacing of its refreshes.
void WebGame::SetVisible(bool visible) {
    Engine& engine = app_.GetEngine();
    // Nothing to do when the engine is already in the wanted state: visible = true while running
    // gives true == true and returns, so a repeated event does not restart the clock's pacing.
    if (visible == !engine.Paused()) return;
    if (visible) {
        clock_.Resume();
        engine.Resume();
    } else {
        if (input_) input_->CancelAll();
        engine.Pause();
    }
}

void WebGame::SetReducedMotion(bool reduced) {
    Engine& engine = app_.GetEngine();
    auto* device = engine.Service<MotionPreference>();
    if (!device || device->reduced == reduced) return;
    // Stored before the settings are told, so they find the new value if they read it while
    // reacting.
    device->reduced = reduced;
    if (auto* settings = GrownUpSettings::Of(engine)) settings->DeviceMotionChanged();
}

// Every outcome is a JSON object, with failures under "error". A point comes back unchanged and
// counts as visible and active; a node is located on the screen, and one waiting to be destroyed
// is reported inactive even if it is still on in the hierarchy.
std::string WebGame::Where(const std::string& text) {
    Engine& engine = app_.GetEngine();
    Target target;
    std::string error;
    nlohmann::json out;
    Vec2 at;
    bool visible = false;
    if (!consoleTrace_) {
        out["error"] = "targets are answered only with the trace on (?trace=1)";
    } else if (!ResolveTarget(engine, text, target, error)) {
        out["error"] = error;
    } else if (target.isPoint) {
        out = {{"x", target.point.x}, {"y", target.point.y}, {"visible", true}, {"active", true}};
    } else if (!target.node) {
        out["error"] = text + " names no node";
    } else {
        LocateOnScreen(engine, *target.node, at, visible);
        const bool active = target.node->ActiveInHierarchy() && !target.node->DestroyPending();
        out = {{"x", at.x}, {"y", at.y}, {"visible", visible}, {"active", active}};
    }
    return out.dump();
}

std::string WebGame::Stats() {
    const Engine& engine = app_.GetEngine();
    return nlohmann::json{{"frame", engine.time.frameCount},
                          {"time", engine.time.time},
                          {"unscaledTime", engine.time.unscaledTime},
                          {"targetFrameRate", engine.time.targetFrameRate}}
        .dump();
}

}  // namespace zuno::app

extern "C" EMSCRIPTEN_KEEPALIVE void zuno_page_visible(int visible) {
    if (auto* game = zuno::app::WebGame::Current()) game->SetVisible(visible != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zuno_motion_reduced(int reduced) {
    if (auto* game = zuno::app::WebGame::Current()) game->SetReducedMotion(reduced != 0);
}

// The page's test hooks (window.zuno.where and .stats), with the console trace on.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zuno_where(const char* target) {
    // Static, so the returned pointer stays valid after the return; the next call overwrites the
    // text, so the caller must copy it first.
    static std::string answer;
    auto* game = zuno::app::WebGame::Current();
    answer = game && target ? game->Where(target) : std::string(R"({"error":"the game is not running"})");
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zuno_stats() {
    // A buffer separate from zuno_where's, so neither answer overwrites the other.
    static std::string answer;
    auto* game = zuno::app::WebGame::Current();
    answer = game ? game->Stats() : std::string("{}");
    return answer.c_str();
}
