// synth: renders a sound recipe to a 16-bit PCM WAV at 44100 Hz, or analyses a WAV.
//
//   synth RECIPE.json OUT.wav      render
//   synth --analyze FILE.wav       print peak and RMS (dBFS), length and loop seam as JSON
//
// Recipe (JSON):
//   kind         "effect" (mono, peak -3 dBFS, plays once) or "music" (loops, peak -12 dBFS)
//   channels     1 or 2 (default 1); peakDb: the peak level, overriding the kind's
//   bpm          optional: when set, every time below except an instrument's envelope is
//                in beats, else in seconds
//   duration     a loop's exact length; for an effect its least length (tails are kept)
//   loop         true renders on a ring: tails past the end wrap to the start (music: true)
//   instruments  { name: { wave: sine | triangle | pluck | noise,
//                          attack, decay, release (seconds), sustain (0..1), gain, pan (-1..1),
//                          partials: [[ratio, gain, fade/s], ...] (sine, triangle),
//                          vibrato: {rate (Hz), depth (fraction)}, glide (frequency multiple
//                          reached at the note's end), brightness (pluck, 0..1),
//                          sweep: [Hz, ...] and q (noise: the band's centre path) } }
//   notes        [ { at, length, inst, note ("C#5") or freq (Hz), gain, glide }, ... ]
//   tracks       [ { inst, start, step, gain, hold (0..1 of each note's steps), pattern:
//                    "C5 E5:2 - G4+B4+D5 | ..." (note or chord, ":steps", "-" or "." rest,
//                    "|" bar line) }, ... ]
//   echo         { delay, feedback (0..0.95), mix }
// docs/content.md has the same with examples.
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace {

int Usage() {
    std::cerr << "usage: synth RECIPE.json OUT.wav\n       synth --analyze FILE.wav\n";
    return 2;
}

int Analyze(const std::string& path) {
    zuno::synth::Audio audio;
    std::string error;
    if (!zuno::synth::ReadWav(path, audio, error)) {
        std::cerr << "synth: " << error << "\n";
        return 1;
    }
    std::cout << zuno::synth::ToJson(zuno::synth::Analyze(audio)) << "\n";
    return 0;
}

int RenderFile(const std::string& recipePath, const std::string& outPath) {
    std::ifstream in(recipePath);
    if (!in) {
        std::cerr << "synth: cannot open " << recipePath << "\n";
        return 1;
    }
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        std::cerr << "synth: " << recipePath << " is not valid JSON\n";
        return 1;
    }
    std::string error;
    auto recipe = zuno::synth::ParseRecipe(data, error);
    if (!recipe) {
        std::cerr << "synth: " << recipePath << ": " << error << "\n";
        return 1;
    }
    if (!zuno::synth::WriteWav(outPath, zuno::synth::Render(*recipe), error)) {
        std::cerr << "synth: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--analyze") return Analyze(argv[2]);
    if (argc == 3 && argv[1][0] != '-') return RenderFile(argv[1], argv[2]);
    return Usage();
}
