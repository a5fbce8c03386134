/*
 * Counts wrong answers and runs the lock down, with both numbers read from the grown-ups' settings
 * at each call and written back through them. A miss stores the new count with its lock length;
 * the system step then takes off the unscaled frame time until nothing is left. The count outlasts
 * the lock, so the next wrong answer doubles from there. Without settings nothing is stored and
 * the gate counts as open.
 */
#include "core/GateLock.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GrownUpSettings.h"
#include "platform/engine/Engine.h"

namespace zuno {

namespace {
constexpr int kDoublings = 6;   // 15 s doubled six times is past the longest lock
}

GateLock* GateLock::Of(const Engine& engine) { return engine.Service<GateLock>(); }

double GateLock::LengthAfter(int misses) {
    if (misses <= 0) return 0;
    // The shift is capped so that a long run of misses cannot overflow the int: 6 misses give 15 *
    // 32 = 480 s, 7 give 960, cut to 600.
    return std::min(kLongestSeconds, kFirstSeconds * (1 << std::min(misses - 1, kDoublings)));
}

double GateLock::SecondsLeft() const {
    const GrownUpSettings* s = GrownUpSettings::Of(engine_);
    return s ? s->Choices().gateLockSeconds : 0;
}

// The stored seconds may exceed what the misses give, as with 0 misses and 100 s; taking the
// greater keeps the time left within the length.
double GateLock::Length() const { return std::max(LengthAfter(Misses()), SecondsLeft()); }

int GateLock::Misses() const {
    const GrownUpSettings* s = GrownUpSettings::Of(engine_);
    return s ? s->Choices().gateMisses : 0;
}

void GateLock::Store(int misses, double seconds) {
    GrownUpSettings* s = GrownUpSettings::Of(engine_);
    if (!s) return;
    GrownUpChoices c = s->Choices();
    c.gateMisses = misses;
    c.gateLockSeconds = seconds;
    s->Change(c);
}

void GateLock::Miss(const std::string& what) {
    for_ = what;
    const int misses = Misses() + 1;
    const double length = LengthAfter(misses);
    Store(misses, length);
    engine_.trace.Emit("gate", {{"action", "locked"}, {"for", what}, {"seconds", length}});
}

void GateLock::Forget() {
    if (Misses() != 0 || SecondsLeft() > 0) Store(0, 0);
}

void GateLock::Asked(const std::string& what) {
    for_ = what;
    engine_.trace.Emit("gate", {{"action", "locked"}, {"for", what}, {"seconds", std::round(SecondsLeft() * 1000) / 1000}});
}

void GateLock::Tweens(Engine& engine) {
    const double left = SecondsLeft();
    if (left <= 0) return;
    const double now = std::max(0.0, left - engine.time.unscaledDeltaTime);
    GrownUpSettings* s = GrownUpSettings::Of(engine_);
    if (!s) return;
    // From 14.3 to 14.28 both round up to 15, so nothing is saved; from 14.01 to 13.99 it goes
    // from 15 to 14 and is saved.
    if (now > 0 && std::ceil(now) == std::ceil(left)) {
        // Kept for the run between whole seconds; the store hears of each whole second.
        GrownUpChoices c = s->Choices();
        c.gateLockSeconds = now;
        s->Change(c, /*save*/ false);
        return;
    }
    Store(Misses(), now);
    if (now <= 0) engine_.trace.Emit("gate", {{"action", "unlocked"}, {"for", for_}});
}

GateLock& InstallGateLock(Engine& engine) {
    auto* lock = engine.Own(std::make_unique<GateLock>(engine));
    engine.Provide<GateLock>(lock);
    engine.AddSystem(lock);
    return *lock;
}

}  // namespace zuno
