// Start-up to the first frame, headless: making the app on a fresh engine (its facilities,
// the asset folders), asking for the first scene and running the first frame, which builds
// the scene and decodes its pictures and sounds. "serial" decodes them on the main thread
// as the scene asks for them; "ahead" starts decoding them on worker threads first
// (App::DecodeAhead, as the desktop does while its window opens). The first scenes are the
// title and, started on its own, the house. Reads the build's content folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/common/App.h"

namespace {

void FirstFrame(benchmark::State& state, const char* scene, bool ahead) {
    zuno::app::Settings settings;
    settings.headless = true;
    settings.scene = scene;
    settings.catalog = "http://127.0.0.1:9";   // no catalogue: the title only logs that
    for (auto _ : state) {
        auto app = std::make_unique<zuno::app::App>(settings);
        app->GetEngine().log.SetEcho(false);
        if (ahead) app->DecodeAhead();
        app->Start();
        app->GetEngine().Frame(1.0 / 60);
        benchmark::DoNotOptimize(app->GetEngine().CurrentScene());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK_CAPTURE(FirstFrame, Title/serial, "Title", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, Title/ahead, "Title", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, MainMenu/serial, "Main Menu", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, MainMenu/ahead, "Main Menu", true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
