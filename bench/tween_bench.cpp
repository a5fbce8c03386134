// Advancing many live float tweens by one frame: our tween system, the tweeny library, and
// a plain loop over flat arrays that computes the same values (the floor). Every tween runs
// 0 -> 1 over 1 s with the out-quad ease and restarts when it ends; they are staggered over
// 60 phases, so 1/60 of them finish and restart in every frame of 1/60 s.
// "ours" tweens a plain float field (the way alphas and volumes are tweened) of targets kept
// in one array, as tweeny's values and the floor's are written into one array;
// "ours_scattered" and "tweeny_scattered" write into targets made one by one on the heap
// instead; "ours_setter" tweens the float through a getter and a setter (the way transforms
// are); "ours_churn" replaces each finished tween by a new one from its completion callback.
// Counters: ns per tween per frame, and heap allocations per frame while measuring.
#include <cstdint>   // tweeny's header needs it first
#include <tweeny/tweeny.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "tests/platform/tween/CountAllocations.h"   // counts heap allocations

namespace {

constexpr float kFrame = 1.0f / 60.0f;   // seconds per frame
constexpr float kDuration = 1.0f;        // seconds per tween
constexpr int kPhases = 60;              // frames per tween: the stagger

void Report(benchmark::State& state, long allocations) {
    const double tweens = static_cast<double>(state.range(0));
    state.counters["per_tween"] = benchmark::Counter(tweens, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// ---- where the values go -------------------------------------------------------------

struct Target : zuno::Object {
    float value = 0;
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
};

// The targets: in one array, or made one by one as the engine makes components (each then
// lies between its neighbours' lifelines, so every write lands on a line of its own).
class Targets {
public:
    enum Layout { kArray, kScattered };
    Targets(int n, Layout layout) {
        all_.reserve(n);
        if (layout == kArray) {
            array_ = std::make_unique<Target[]>(n);
            for (int i = 0; i < n; ++i) all_.push_back(&array_[i]);
            return;
        }
        single_.reserve(n);
        for (int i = 0; i < n; ++i) all_.push_back(single_.emplace_back(std::make_unique<Target>()).get());
    }
    Target& operator[](int i) const { return *all_[i]; }

private:
    std::unique_ptr<Target[]> array_;
    std::vector<std::unique_ptr<Target>> single_;
    std::vector<Target*> all_;
};

// ---- tweeny ---------------------------------------------------------------------------

// Tweeny's values go into one array of floats, or into the scattered targets.
void Tweeny(benchmark::State& state, Targets::Layout layout) {
    const int n = static_cast<int>(state.range(0));
    const Targets targets(layout == Targets::kScattered ? n : 0, layout);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut));
        tweens.back().seek(static_cast<float>(i % kPhases) / kPhases);
    }
    const float step = kFrame / kDuration;   // progress per frame
    auto run = [&](auto write) {
        const long before = zuno::test::g_allocations;
        for (auto _ : state) {
            for (int i = 0; i < n; ++i) {
                tweeny::tween<float>& t = tweens[i];
                write(i, t.step(step));
                if (t.progress() >= 1.0f) t.seek(0.0f);
            }
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        Report(state, zuno::test::g_allocations - before);
    };
    if (layout == Targets::kArray) run([&](int i, float v) { out[i] = v; });
    else run([&](int i, float v) { targets[i].value = v; });
}

// ---- ours -----------------------------------------------------------------------------

float& ValueOf(Target& t) { return t.value; }

// A plain float (written directly, like an alpha or a volume) and the same float through a
// getter and a setter (like a transform).
const zuno::PropertyOf<Target> kValue = zuno::FloatField<Target, &ValueOf>("value");
const zuno::PropertyOf<Target> kValueBySetter =
    zuno::FloatProperty<Target, &Target::Value, &Target::SetValue>("value by setter");

// Makes n tweens, a 60th of them per frame, so they run in 60 phases.
template <class MakeOne> void Stagger(zuno::TweenSystem& system, int n, MakeOne make) {
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int i = phase; i < n; i += kPhases) make(i);
        system.Update(kFrame, kFrame);
    }
}

void Ours(benchmark::State& state, const zuno::PropertyOf<Target>* property, Targets::Layout layout) {
    const int n = static_cast<int>(state.range(0));
    zuno::Engine engine;
    zuno::TweenSystem system(engine);
    const Targets targets(n, layout);
    const float one = 1.0f;
    Stagger(system, n, [&](int i) {
        const zuno::TweenId id = system.To(targets[i], property->property, &one, kDuration);
        system.SetEase(id, zuno::Ease::OutQuad);
        system.SetLoops(id, -1, zuno::LoopType::Restart);
    });
    const long before = zuno::test::g_allocations;
    for (auto _ : state) {
        system.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    Report(state, zuno::test::g_allocations - before);
}

struct Churn {
    zuno::TweenSystem* system;
    Target* target;
    void Start() const {
        const float one = 1.0f;
        target->value = 0;
        const zuno::TweenId id = system->To(*target, kValue.property, &one, kDuration);
        system->SetEase(id, zuno::Ease::OutQuad);
        system->SetOnComplete(id, [c = *this] { c.Start(); });
    }
};

void OursChurn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zuno::Engine engine;
    zuno::TweenSystem system(engine);
    const Targets targets(n, Targets::kArray);
    Stagger(system, n, [&](int i) { Churn{&system, &targets[i]}.Start(); });
    for (int f = 0; f < 2 * kPhases; ++f) system.Update(kFrame, kFrame);   // arrays at their working size
    const long before = zuno::test::g_allocations;
    for (auto _ : state) {
        system.Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    Report(state, zuno::test::g_allocations - before);
}

// ---- the floor ------------------------------------------------------------------------

void Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> elapsed(n);
    std::vector<float> duration(n, kDuration), from(n, 0.0f), to(n, 1.0f), out(n);
    for (int i = 0; i < n; ++i) elapsed[i] = (i % kPhases) * static_cast<double>(kFrame);
    const long before = zuno::test::g_allocations;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            double e = elapsed[i] + kFrame;
            if (e >= duration[i]) e -= duration[i];
            elapsed[i] = e;
            const float t = static_cast<float>(e) / duration[i];
            const float q = 1.0f - (1.0f - t) * (1.0f - t);
            out[i] = from[i] * (1.0f - q) + to[i] * q;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Report(state, zuno::test::g_allocations - before);
}

}  // namespace

// With repetitions, "min" is the least disturbed run on a shared machine.
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Both sizes, and the least disturbed repetition.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(10000)->Arg(100000)->ComputeStatistics("min", Min); }

BENCHMARK_CAPTURE(Tweeny, array, Targets::kArray)->Name("tweeny")->Apply(Sizes);
BENCHMARK_CAPTURE(Tweeny, scattered, Targets::kScattered)->Name("tweeny_scattered")->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, field, &kValue, Targets::kArray)->Name("ours")->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, scattered, &kValue, Targets::kScattered)->Name("ours_scattered")->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, setter, &kValueBySetter, Targets::kArray)->Name("ours_setter")->Apply(Sizes);
BENCHMARK(OursChurn)->Name("ours_churn")->Apply(Sizes);
BENCHMARK(Floor)->Name("floor")->Apply(Sizes);

BENCHMARK_MAIN();
