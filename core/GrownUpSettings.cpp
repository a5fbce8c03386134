/*
 * Holds the grown-ups' choices in memory and turns them to and from JSON text for the store.
 * Reading starts from the defaults given at install and lays each good key over them, so a bad
 * value costs only itself. A change replaces the whole set, is passed on to the mixer, the
 * vibration and the tweens, and is then saved unless the caller declines. Those services are
 * looked up at each use and a missing one is skipped, so one provided late gets the choices only
 * at the next Apply.
 */
#include "core/GrownUpSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/GateLock.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Engine.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/Vibration.h"
#include "platform/tween/TweenSystem.h"

namespace zuno {

namespace {

using Json = nlohmann::json;

constexpr const char* kPrefix = "settings: ";
constexpr int kMostMisses = 1000;   // wrong answers in a row that a file may hold

bool IsTimerChoice(int minutes) {
    return std::find(std::begin(GrownUpChoices::kTimerChoices), std::end(GrownUpChoices::kTimerChoices), minutes) !=
           std::end(GrownUpChoices::kTimerChoices);
}

// A whole number that fits an int; one past its range is refused, never wrapped.
bool ToInt(const Json& v, int& out) {
    // Unsigned values are compared as unsigned: read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and pass a range check. A number written with a
    // fraction, even 20.0, is no integer to the JSON library and is refused.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return false;
    } else if (!v.is_number_integer() || v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

// A missing key leaves `out` as the caller set it and is no problem; only a value of the wrong
// kind is reported.
void ReadBool(const Json& j, const char* key, bool& out, std::vector<std::string>& problems) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else problems.push_back(std::string(key) + " is not true or false: it keeps its default");
}

}  // namespace

GrownUpSettings::GrownUpSettings(Engine& engine, const GrownUpChoices& defaults)
    : engine_(engine), defaults_(defaults), choices_(defaults) {}

GrownUpSettings* GrownUpSettings::Of(const Engine& engine) { return engine.Service<GrownUpSettings>(); }

GrownUpChoices GrownUpSettings::Current() {
    const Engine* e = Engine::Current();
    const GrownUpSettings* s = e ? Of(*e) : nullptr;
    return s ? s->Choices() : GrownUpChoices{};
}

std::string GrownUpSettings::ToText(const GrownUpChoices& c) {
    // The scan choice is stored by name, with the enum value as index, so kScanNames must keep the
    // enum's order. The lock is rounded to tenths: 13.98 s is stored as 14.
    return Json{{"music", c.music},
                {"sounds", c.sounds},
                {"vibration", c.vibration},
                {"gate", c.gate},
                {"tapToPlace", c.tapToPlace},
                {"playMinutes", c.playMinutes},
                {"asleep", c.asleep},
                {"moreTimeGiven", c.moreTimeGiven},
                {"catalog", c.catalog},
                {"gateMisses", c.gateMisses},
                {"gateLockSeconds", std::round(c.gateLockSeconds * 10) / 10},
                {"scan", GrownUpChoices::kScanNames[static_cast<int>(c.scan)]},
                {"reducedMotion", c.reducedMotion}}
        .dump(2);
}

bool GrownUpSettings::FromText(const std::string& text, GrownUpChoices& out, std::vector<std::string>& problems) {
    const Json j = Json::parse(text, nullptr, false);
    // With exceptions off, text that does not parse gives a discarded value, which is no object
    // either, so this one test catches both cases before anything is written to `out`.
    if (!j.is_object()) {
        problems.push_back(j.is_discarded() ? "not valid JSON" : "not a JSON object");
        return false;
    }
    ReadBool(j, "music", out.music, problems);
    ReadBool(j, "sounds", out.sounds, problems);
    ReadBool(j, "vibration", out.vibration, problems);
    ReadBool(j, "gate", out.gate, problems);
    ReadBool(j, "tapToPlace", out.tapToPlace, problems);
    ReadBool(j, "asleep", out.asleep, problems);
    ReadBool(j, "moreTimeGiven", out.moreTimeGiven, problems);
    ReadBool(j, "catalog", out.catalog, problems);
    ReadBool(j, "reducedMotion", out.reducedMotion, problems);
    if (const auto it = j.find("scan"); it != j.end()) {
        const auto& names = GrownUpChoices::kScanNames;
        const auto found = it->is_string() ? std::find(std::begin(names), std::end(names), it->get<std::string>()) : std::end(names);
        // The place in the name list is the enum value: "slow" is found at 1, which is Scan::Slow.
        if (found != std::end(names)) out.scan = static_cast<GrownUpChoices::Scan>(found - std::begin(names));
        else problems.push_back("scan is not one of off, slow, normal, fast: it keeps its default");
    }
    if (const auto it = j.find("gateMisses"); it != j.end()) {
        int misses = 0;
        if (ToInt(*it, misses) && misses >= 0 && misses <= kMostMisses) out.gateMisses = misses;
        else problems.push_back("gateMisses is not a whole number from 0 to " + std::to_string(kMostMisses) + ": it keeps its default");
    }
    if (const auto it = j.find("gateLockSeconds"); it != j.end()) {
        // A lock longer than the longest is cut to it; one that is not a number keeps the gate open.
        if (it->is_number() && it->get<double>() >= 0) out.gateLockSeconds = std::min(it->get<double>(), double{GateLock::kLongestSeconds});
        else problems.push_back("gateLockSeconds is not a number of seconds: it keeps its default");
    }
    if (const auto it = j.find("playMinutes"); it != j.end()) {
        int minutes = 0;
        // 25 fits an int but is no timer choice, so it is reported and `out` keeps its value.
        if (ToInt(*it, minutes) && IsTimerChoice(minutes)) out.playMinutes = minutes;
        else problems.push_back("playMinutes is not one of 0, 10, 20, 30: it keeps its default");
    }
    return true;
}

void GrownUpSettings::Load() {
    auto* store = engine_.Service<SettingsStore>();
    // Set first, since each early way out below, and each key the text lacks, relies on the
    // defaults being in place.
    choices_ = defaults_;
    if (!store) return;
    std::string text, error;
    switch (store->Load(text, error)) {
        case SettingsStore::Loaded::Missing:
            break;
        case SettingsStore::Loaded::Failed:
            engine_.log.Error(kPrefix + error + "; playing with the default settings");
            break;
        case SettingsStore::Loaded::Ok: {
            std::vector<std::string> problems;
            // FromText adds a problem before it returns false, so problems[0] exists here.
            if (!FromText(text, choices_, problems)) {
                engine_.log.Error(kPrefix + store->Where() + " is " + problems[0] + "; playing with the default settings");
                break;
            }
            for (const std::string& p : problems) engine_.log.Error(kPrefix + store->Where() + ": " + p);
            break;
        }
    }
}

// Takes the whole set, so callers copy Choices(), alter the copy and hand it back; a set built
// afresh would reset the other choices. With `save` false the values live in memory and reach the
// store with the next saved change.
void GrownUpSettings::Change(const GrownUpChoices& choices, bool save) {
    choices_ = choices;
    // A number of minutes that is not offered, such as 15, turns the timer off here, whereas
    // FromText keeps the default.
    if (!IsTimerChoice(choices_.playMinutes)) choices_.playMinutes = 0;
    Apply();
    if (!save) return;
    auto* store = engine_.Service<SettingsStore>();
    std::string error;
    if (store && !store->Save(ToText(choices_), error))
        engine_.log.Error(kPrefix + error + "; the change holds until the game ends");
}

void GrownUpSettings::Apply() const {
    if (auto* mixer = engine_.Service<Mixer>()) {
        // The switch wins over the softening: at a softening of 0.3 the bus gets 0 while music is
        // off, and 0.3 once it is on again.
        mixer->SetBusGain(Mixer::Bus::Music, choices_.music ? musicSoftening_ : 0.0f);
        mixer->SetBusGain(Mixer::Bus::Effects, choices_.sounds ? 1.0f : 0.0f);
    }
    if (auto* vibration = engine_.Service<Vibration>()) vibration->SetEnabled(choices_.vibration);
    if (auto* tweens = engine_.Service<TweenSystem>()) tweens->SetReducedMotion(ReducedMotion());
}

bool GrownUpSettings::ReducedMotion() const {
    const auto* device = engine_.Service<MotionPreference>();
    // Either wish is enough, so the grown-ups' switch cannot bring full motion back while the
    // device asks for less.
    return choices_.reducedMotion || (device && device->reduced);
}

void GrownUpSettings::DeviceMotionChanged() {
    if (const auto* device = engine_.Service<MotionPreference>())
        engine_.log.Write("reduced motion: " + device->device + (device->reduced ? " asks for it" : " no longer asks for it"));
    Apply();
}

void GrownUpSettings::SoftenMusic(float gain) {
    musicSoftening_ = std::clamp(gain, 0.0f, 1.0f);
    Apply();
}

GrownUpSettings& InstallGrownUpSettings(Engine& engine, const GrownUpChoices& defaults) {
    auto* settings = engine.Own(std::make_unique<GrownUpSettings>(engine, defaults));
    engine.Provide<GrownUpSettings>(settings);
    // Load only fills the choices and Apply passes them on, so it must come second.
    settings->Load();
    settings->Apply();
    if (const auto* device = engine.Service<MotionPreference>(); device && device->reduced) settings->DeviceMotionChanged();
    InstallGateLock(engine);
    return *settings;
}

}  // namespace zuno
