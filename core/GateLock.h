// The parental gate's lock: a wrong answer shuts the gate for a while that doubles with each
// wrong answer in a row (15 s, 30 s, 60 s, ... at most 10 minutes); a right answer forgets
// them. The lock counts down in the engine's unscaled time, in every scene, while the game
// runs: a paused game or a changed device clock neither shortens nor lengthens it. Its state
// lives in the grown-ups' settings (wrong answers in a row, seconds left), saved at the wrong
// answer and at every whole second, so a restart goes on where it stood. The trace gets a
// "gate" line "locked" (`for`, `seconds`: the lock's whole length) at the wrong answer, the
// same with the seconds left when a locked gate is asked, and "unlocked" (`for`) when it runs
// out. Depends on the grown-ups' settings and the engine (clock, trace).
#pragma once

#include <string>

#include "platform/engine/System.h"

namespace zuno {

class Engine;

class GateLock : public System {
public:
    static constexpr double kFirstSeconds = 15;     // the lock after one wrong answer
    static constexpr double kLongestSeconds = 600;  // no lock is longer

    explicit GateLock(Engine& engine) : engine_(engine) {}
    // The engine's lock, or nullptr when no grown-ups' settings were installed.
    static GateLock* Of(const Engine& engine);
    // Seconds of the lock after `misses` wrong answers in a row (0 for none).
    static double LengthAfter(int misses);

    bool Locked() const { return SecondsLeft() > 0; }
    double SecondsLeft() const;
    double Length() const;              // the whole length of the lock that runs now
    int Misses() const;
    // A wrong answer at the gate asked for `what`: one more miss, and the gate locks.
    void Miss(const std::string& what);
    // A right answer: no misses, no lock.
    void Forget();
    // The gate was asked for `what` while locked: the trace says how long it stays shut.
    void Asked(const std::string& what);

    void Tweens(Engine& engine) override;   // counts down

private:
    void Store(int misses, double seconds);

    Engine& engine_;
    std::string for_;   // what the gate was last asked for
};

// Makes the lock the engine's service and one of its systems (owned by it).
GateLock& InstallGateLock(Engine& engine);

}  // namespace zuno
