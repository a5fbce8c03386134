#include "fuzz/FuzzGame.h"

#include <cstdlib>

#include "platform/input/PointerQueue.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/RecordingUrlOpener.h"
#include "platform/services/Vibration.h"

namespace zuno::fuzz {

namespace {
app::Settings SettingsForFuzzing() {
    app::Settings s;
    s.headless = true;
    const char* content = std::getenv("ZUNO_CONTENT");
    s.contentDir = content ? content : ZUNO_FUZZ_CONTENT;
    s.catalog = "http://127.0.0.1:9";
    return s;
}
}  // namespace

FuzzGame::FuzzGame(const app::Settings& settings)
    : app(settings), loader(app.GetEngine(), app.GetEngine().assets, app.ContentDir() + "/scenes") {
    Engine& e = app.GetEngine();
    e.log.SetEcho(false);
    // A sink, so that every event is also written as JSON (values the trace cannot hold show up).
    e.trace.SetSink([](const std::string& line) {
        if (line.empty()) __builtin_trap();
    });
    InstallFakeHttp(e);
    InstallRecordingUrlOpener(e);
    InstallRecordingVibration(e);
}

FuzzGame& FuzzGame::Get() {
    static FuzzGame* game = new FuzzGame(SettingsForFuzzing());   // lives as long as the process
    return *game;
}

void FuzzGame::Frames(int n) {
    for (int i = 0; i < n; ++i) app.GetEngine().Frame(1.0 / 60);
    app.GetEngine().log.Clear();
}

void FuzzGame::Pointer(int kind, float x, float y) {
    if (auto* q = app.GetEngine().Service<PointerQueue>()) q->Push({static_cast<PointerEvent::Kind>(kind), 0, {x, y}});
}

}  // namespace zuno::fuzz
