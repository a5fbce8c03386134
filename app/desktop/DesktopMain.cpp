#include "app/desktop/DesktopMain.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include "app/common/App.h"
#include "app/common/Main.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/desktop/DesktopAudio.h"
#include "platform/backend/desktop/DesktopInput.h"
#include "platform/backend/desktop/DesktopMotion.h"
#include "platform/backend/desktop/FramePacer.h"
#include "platform/backend/desktop/SdlRenderer.h"
#include "platform/backend/desktop/WindowVisibility.h"
#include "platform/backend/native/CurlHttpClient.h"
#include "platform/backend/native/DesktopUrlOpener.h"
#include "platform/backend/native/FileSettingsStore.h"
#include "platform/input/PointerQueue.h"
#include "platform/screen/DrawSystem.h"
#include "platform/services/AppExit.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/Vibration.h"

namespace zuno::app {

namespace {

TextRaster& Text() {
    static TextRaster raster(DefaultFontFile());
    return raster;
}

// Hands each frame's draw list to the window; the first one presented writes a "first-frame"
// trace event with the real time since the program started.
class WindowPresenter : public Presenter {
public:
    WindowPresenter(SDL_Renderer* r, Trace& trace) : renderer_(r), drawer_(r, &Text()), trace_(trace) {}
    void SetBox(const Letterbox& box) { box_ = box; }
    void Present(const DrawList& list) override {
        drawer_.Draw(list, box_);
        SDL_RenderPresent(renderer_);
        if (presented_) return;
        presented_ = true;
        trace_.Emit("first-frame", {{"ms", MillisecondsSinceStart()}, {"epochMs", EpochMilliseconds()}});
    }

private:
    SDL_Renderer* renderer_;
    SdlRenderer drawer_;
    Trace& trace_;
    bool presented_ = false;
    Letterbox box_;
};

// A 16:9 window that fills most of the display it opens on.
SDL_Rect StartSize() {
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int w = std::min(usable.w * 9 / 10, usable.h * 9 / 10 * 16 / 9);
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, 480), std::max(w * 9 / 16, 270)};
}

// The C library maps each large block (a decoded picture and the decoder's buffers) on its
// own and unmaps it when freed, which stops every other thread (the window's among them) to
// drop the mapping, until it has seen enough of them to keep such blocks in its heap. Start
// where it would end up (its own upper bound, and trimming at twice that).
void KeepLargeBlocksInTheHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

// The game with everything but the window installed, and its trace file (nullptr: none).
struct Game {
    std::unique_ptr<App> app;
    std::FILE* trace = nullptr;
    CurlHttpClient* http = nullptr;
};

// Makes the game, starts decoding its first scene and installs the devices that need no
// window. Touches nothing of SDL: it runs beside the window's opening.
Game MakeGame(const Settings& settings) {
    Game game;
    game.app = std::make_unique<App>(settings);
    game.app->DecodeAhead();
    Engine& engine = game.app->GetEngine();
    game.trace = settings.traceFile.empty() ? nullptr : std::fopen(settings.traceFile.c_str(), "w");
    if (std::FILE* trace = game.trace)
        engine.trace.SetSink([trace](const std::string& line) {
            std::fputs(line.c_str(), trace);
            std::fputc('\n', trace);
            std::fflush(trace);
        });
    // libcurl opens after the first frame: the catalogue's request waits for it meanwhile.
    game.http = InstallCurlHttp(engine, CurlHttpClient::Loading::Later);
    InstallDesktopUrlOpener(engine);
    InstallRecordingVibration(engine);   // a desktop has nothing to buzz: the trace shows the request
    if (settings.kiosk) InstallAppExit(engine);   // the corner's way out
    InstallMotionPreference(engine, "the desktop").reduced = DesktopAsksForLessMotion();
    const std::string settingsFile = !settings.settingsFile.empty()
                                         ? settings.settingsFile
                                         : DefaultSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!settingsFile.empty()) InstallSettingsFile(engine, settingsFile);
    else engine.log.Write("no config folder (HOME is not set): the grown-ups' settings last for this run");
    return game;
}

}  // namespace

bool DesktopScreenshot(Engine& engine, const std::string& file, float aspect, std::string& error) {
    auto* draw = engine.Service<DrawSystem>();
    if (!draw) {
        error = "nothing draws in this engine";
        return false;
    }
    return WriteScreenshot(draw->List(), &Text(), file, aspect, error);
}

int RunDesktop(const Settings& given) {
    Settings settings = given;
    settings.headless = false;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // a touch is a touch, never also a click
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (settings.kiosk) {
        // A kiosk ignores the window's close, which SDL also makes of SIGINT and SIGTERM: those
        // keep their own meaning, so the system can still end the game. It stays full screen
        // when another window takes the focus.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    }
    const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const std::string driver = initialised && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!initialised || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        std::fprintf(stderr,
                     "zuno: no display to open a window on; play headless with `zuno --headless` "
                     "(see docs/runner.md) or in the browser with scripts/serve-web.sh\n");
        if (initialised) SDL_Quit();
        return 1;
    }
    // The game is made, with its first scene's pictures and sounds decoding on worker threads,
    // on a helper thread while the window and its renderer open (the longest wait); not
    // before SDL's start, which it slows. This thread takes the game over once it is made.
    KeepLargeBlocksInTheHeap();
    auto making = std::async(std::launch::async, [&settings] { return MakeGame(settings); });
    // A kiosk covers the whole display from the start, also where no window manager makes
    // full screen of it.
    SDL_Rect at = StartSize();
    if (settings.kiosk && SDL_GetDisplayBounds(0, &at) != 0) at = StartSize();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (settings.kiosk ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Zuno", at.x, at.y, at.w, at.h, flags);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Game game = making.get();
    std::unique_ptr<App>& made = game.app;
    std::FILE* trace = game.trace;
    if (!renderer) {
        std::fprintf(stderr, "zuno: cannot open the window: %s\n", SDL_GetError());
        made.reset();
        if (trace) std::fclose(trace);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    int status = 0;
    {
        App& app = *made;
        Engine& engine = app.GetEngine();
        WindowPresenter presenter(renderer, engine.trace);
        engine.Provide<Presenter>(&presenter);

        // The sound device opens after the first frame is on the screen, and libcurl loads
        // then: the mixer keeps the music's place meanwhile.
        DesktopAudio audio;
        bool audioTried = false;
        Mixer* mixer = engine.Service<Mixer>();
        const DesktopAudio::Source sound = [mixer](float* out, int frames) {
            if (mixer) mixer->Render(out, frames);
        };

        DesktopInput input;
        auto layout = [&] {
            int ww = 0, wh = 0, ow = 0, oh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            const Letterbox box = Letterbox::Fit(static_cast<float>(ow), static_cast<float>(oh));
            presenter.SetBox(box);
            input.SetView(box, ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f, ow, oh);
        };
        layout();

        app.Start();
        PointerQueue* queue = engine.Service<PointerQueue>();
        KeyQueue* keys = engine.Service<KeyQueue>();
        FramePacer pacer;
        bool running = true;
        bool fullscreen = settings.kiosk;
        const AppExit* exit = engine.Service<AppExit>();
        // A hidden or minimised window pauses the game (the engine's clock, its sound and the
        // device's queue wait where they are); shown again, it goes on from there. The events
        // of one poll are taken together: a window opening says hidden, then shown.
        WindowVisibility visibility;
        while (running) {
            SDL_Event e;
            // Paused, the loop sleeps until something happens instead of running frames.
            const bool waited = !engine.Paused() || SDL_WaitEventTimeout(nullptr, 250);
            while (waited && SDL_PollEvent(&e)) {
                // In a kiosk the window's close (and so the system's close keys) does nothing, and
                // it stays full screen: the grown-ups' corner quits.
                if (e.type == SDL_QUIT) {
                    if (!settings.kiosk) running = false;
                } else if (visibility.Handle(e)) continue;
                else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && !settings.kiosk) {
                    fullscreen = !fullscreen;
                    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                         e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
                    layout();
                } else if (keys && DesktopInput::HandleKey(e, *keys)) {
                    continue;
                } else if (queue) {
                    input.Handle(e, *queue);
                }
            }
            if (visibility.Hidden() != engine.Paused()) {
                if (visibility.Hidden()) engine.Pause();
                else engine.Resume();
                audio.Pause(engine.Paused());
            }
            if (engine.Paused()) continue;
            const int fps = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 60;
            const float dt = pacer.Next(fps);
            engine.Frame(dt);
            if (!audioTried) {
                audioTried = true;
                if (std::string error; !audio.Open(error))
                    engine.log.Write("no sound device (" + error + "): the game plays without sound");
                game.http->LoadInBackground();
            }
            audio.Pump(sound);
            if (settings.secondsGiven && engine.time.unscaledTime >= settings.seconds) running = false;
            if (exit && exit->Requested()) running = false;
        }
        if (trace) {
            engine.trace.Emit("end");
            engine.trace.SetSink({});
        }
    }
    made.reset();
    if (trace) std::fclose(trace);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace zuno::app
