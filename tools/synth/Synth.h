// The build-time synthesizer: reads a sound recipe (JSON) and renders it to PCM samples.
// Voices are sine and triangle tones (with extra partials), a plucked string (a delay-line
// string model) and band-passed noise; each note has an attack/decay/sustain/release
// envelope. A loop renders on a ring: tails that run past the end wrap round to the start,
// so the last sample flows into the first. Output is mastered to the recipe's level: its
// peak, or its RMS with the peaks limited (Master.h). Deterministic: the same recipe gives the same samples on every machine.
// Depends on the standard library and nlohmann-json only; the recipe format is described
// in docs/content.md and at the top of main.cpp.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zuno::synth {

constexpr int kSampleRate = 44100;   // samples per second of every rendered sound

enum class Wave { Sine, Triangle, Pluck, Noise };

struct Partial {
    double ratio = 1.0;   // frequency as a multiple of the note's
    double gain = 1.0;    // amplitude relative to the first partial
    double fade = 0.0;    // extra exponential fade, per second (higher partials die sooner)
};

struct Instrument {
    Wave wave = Wave::Sine;
    double attack = 0.005;    // seconds from silence to full level
    double decay = 0.1;       // seconds to fall from full level towards the sustain level
    double sustain = 0.7;     // level held until the note ends, 0..1
    double release = 0.1;     // seconds from the note's end to silence
    double gain = 1.0;        // amplitude scale
    double pan = 0.0;         // -1 left .. 1 right (stereo recipes only)
    std::vector<Partial> partials{Partial{}};   // sine and triangle: the tone's partials
    double vibratoRate = 0.0;    // vibrato frequency, Hz
    double vibratoDepth = 0.0;   // vibrato depth as a fraction of the frequency
    double glide = 1.0;          // frequency multiple reached at the note's end (pitch slide)
    double brightness = 0.5;     // pluck: 0 dull .. 1 bright (string damping and excitation)
    std::vector<double> sweep;   // noise: band centre frequencies, Hz, swept through in turn
    double q = 1.5;              // noise: band-pass quality (higher is narrower)
};

struct Note {
    double start = 0.0;       // seconds from the start of the sound
    double length = 0.1;      // seconds until the release begins
    double frequency = 440;   // Hz (ignored by noise)
    double gain = 1.0;        // amplitude scale of this note
    double glide = 0.0;       // when not 0: overrides the instrument's glide
    std::string instrument;   // key into Recipe::instruments
};

struct Echo {
    double delay = 0.0;      // seconds between repeats; 0 = no echo
    double feedback = 0.0;   // amplitude of each repeat relative to the one before, 0..0.95
    double mix = 0.0;        // level of the repeats added to the dry sound
};

struct Recipe {
    int channels = 1;        // 1 (mono) or 2 (stereo)
    bool loop = false;       // render on a ring of exactly `duration` seconds
    double duration = 0.0;   // seconds; a loop's exact length, an effect's minimum length
    double peakDb = -5.0;    // the rendered sound's peak, dBFS (when rmsDb is not set)
    std::optional<double> rmsDb;   // when set: the rendered sound's RMS, dBFS, peaks limited
    double ceilingDb = -0.5;       // with rmsDb: no peak passes this (the recipe's peakDb when given)
    std::map<std::string, Instrument> instruments;
    std::vector<Note> notes; // all notes, tracks expanded, times in seconds
    Echo echo;
};

struct Audio {
    int channels = 1;
    int sampleRate = kSampleRate;
    std::vector<float> samples;   // interleaved, -1..1
    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; nullopt if it is not one.
std::optional<double> NoteFrequency(const std::string& name);
// Reads a recipe; on a fault returns nullopt and sets `error` to what is wrong and where.
std::optional<Recipe> ParseRecipe(const nlohmann::json& data, std::string& error);
struct Mastered;
// Renders a parsed recipe to samples at kSampleRate, mastered to the recipe's level; the
// levels reached and the limiting done go to `report` when it is given.
Audio Render(const Recipe& recipe, Mastered* report = nullptr);

}  // namespace zuno::synth
