// A steady headless frame of every scene a child can be in (frame/<scene name>): the scenes of
// the build's content folder, found there, so a room that lands is measured with the rest.
// Each scene runs as the runner runs it (the title's catalogue answered from the sample),
// settles for a while, then every iteration is one frame of 1/60 s. Counter: heap
// allocations per frame while measuring (a steady frame makes none).
// Usage: frame_bench [--content DIR] [benchmark options]; the build's content by default.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/platform/tween/CountAllocations.h"   // counts heap allocations
#include "tests/support/SceneRun.h"

namespace {

constexpr double kSettleSeconds = 10;   // intros, the catalogue, the first loops: over by then

std::string g_content = ZUNO_CONTENT;

void Frame(benchmark::State& state, const std::string& scene) {
    zuno::test::SceneRun run(g_content, ZUNO_CATALOG_SAMPLE, scene);
    run.Run(kSettleSeconds);
    if (!run.Loaded(scene)) {
        state.SkipWithError(("the scene \"" + scene + "\" did not load").c_str());
        return;
    }
    const long before = zuno::test::g_allocations;
    for (auto _ : state) run.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(zuno::test::g_allocations - before) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) g_content = argv[++i];
        else args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    for (const std::string& scene : zuno::test::PlayableSceneNames(g_content))
        benchmark::RegisterBenchmark(("frame/" + scene).c_str(), Frame, scene)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
