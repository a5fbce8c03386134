// The grown-ups' settings: music, sound effects, vibration, the parental gate, tap to place,
// the play timer, the catalogue of the studio's other games, whether Zuno has fallen asleep
// (the timer ran out; he sleeps until a grown-up opens the corner, also after a restart) and
// whether he was given five more minutes since, and the gate's lock (wrong answers in a row
// and the seconds it stays shut, so that a restart does not open it). They are kept in the engine's
// SettingsStore as one JSON object and applied to the mixer's buses, the vibration and the
// tweens' reduced motion (the grown-ups' reducedMotion, or the device's own wish for it: a
// MotionPreference, whose backend calls DeviceMotionChanged when it changes).
// Nothing stored means the defaults; a text that is not a JSON object means the defaults and
// one error line; a key with a value of the wrong kind keeps its default (one line for it);
// keys it does not know are dropped at the next save. Without a store the settings last
// for the run. Depends on the engine, the mixer, the vibration, the tween system, the
// device's motion preference and the settings store.
#pragma once

#include <string>
#include <vector>

namespace zuno {

class Engine;

struct GrownUpChoices {
    static constexpr int kTimerChoices[] = {0, 10, 20, 30};   // minutes; 0 is off
    // One switch's scanning: off, or the highlight moving on every 2.25, 1.5 or 1 s.
    enum class Scan { Off, Slow, Normal, Fast };
    static constexpr const char* kScanNames[] = {"off", "slow", "normal", "fast"};

    bool music = true;          // the music bus
    bool sounds = true;         // the effects bus
    bool vibration = true;      // the device may buzz
    bool gate = false;          // the question before a store page or the corner (the games turn it on)
    bool tapToPlace = false;    // drag games played by two taps as well
    int playMinutes = 0;        // minutes of play before Zuno falls asleep; 0 is off
    bool asleep = false;        // the play timer ran out
    bool moreTimeGiven = false; // five more minutes were given since the timer last started in full
    bool catalog = true;        // the catalogue: its requests and the title's icons (off: nothing is sent)
    int gateMisses = 0;         // wrong answers at the gate in a row
    double gateLockSeconds = 0; // seconds of play the gate stays locked
    Scan scan = Scan::Off;      // one-switch scanning: a highlight steps over what can be touched
    bool reducedMotion = false; // calm motion: no endless pulses, fades for punches, a crossfading curtain

    bool operator==(const GrownUpChoices&) const = default;
};

class GrownUpSettings {
public:
    GrownUpSettings(Engine& engine, const GrownUpChoices& defaults);

    // The engine's settings, or nullptr when none were installed (the defaults then hold).
    static GrownUpSettings* Of(const Engine& engine);
    // The current engine's choices, or these defaults without settings (engines in tests).
    static GrownUpChoices Current();

    const GrownUpChoices& Choices() const { return choices_; }
    // Takes new choices, applies them and keeps them in the store (unless `save` is false).
    void Change(const GrownUpChoices& choices, bool save = true);
    // Reads the store: the defaults when nothing is there or it cannot be read.
    void Load();
    // Sets the mixer's buses, the vibration's switch and the tweens' reduced motion to the choices.
    void Apply() const;
    // Motion is reduced: the grown-ups chose it, or the device asks for it.
    bool ReducedMotion() const;
    // The device's wish has changed (its backend calls it): a log line, and the tweens follow.
    void DeviceMotionChanged();
    // A factor on the music bus on top of the music switch (the play timer's wind-down
    // softens the music); not kept.
    void SoftenMusic(float gain);
    float MusicSoftening() const { return musicSoftening_; }
    // The seed of the parental gate's questions: fixed in the runner, so that a script can
    // answer them, and fresh in every game, so that a child cannot learn the answers.
    unsigned GateSeed() const { return gateSeed_; }
    void SetGateSeed(unsigned seed) { gateSeed_ = seed; }

    // The stored form, and reading it back: false (and `out` untouched) when the text is not
    // a JSON object; otherwise `out` takes every key that reads well, each other one a problem.
    static std::string ToText(const GrownUpChoices& choices);
    static bool FromText(const std::string& text, GrownUpChoices& out, std::vector<std::string>& problems);

private:
    Engine& engine_;
    GrownUpChoices defaults_;
    GrownUpChoices choices_;
    unsigned gateSeed_ = 1;
    float musicSoftening_ = 1;
};

// Makes the settings the engine's service (owned by it), reads the store and applies them;
// installs the gate's lock with them (core/GateLock.h).
GrownUpSettings& InstallGrownUpSettings(Engine& engine, const GrownUpChoices& defaults);

}  // namespace zuno
