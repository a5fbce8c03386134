// synth: renders a sound recipe to a 16-bit PCM WAV at 44100 Hz, or analyses a WAV.
//
//   synth RECIPE.json OUT.wav      render
//   synth --analyze FILE.wav       print peak and RMS (dBFS), length and loop seam as JSON
//   synth --levels FILE.wav [S]    the whole file's peak and RMS, then each S-second window's
//                                  (default 0.5 s), one JSON line each
//   synth --compare A.wav B.wav [S]  B's level over A's, their correlation at the best lag and
//                                  how closely their per-window RMS curves match
//   synth --over FX.wav MUSIC.wav  each effect of FX (a recording with the music silenced) and
//                                  the music's RMS under it (MUSIC: the run with the effects silenced)
//
// Recipe (JSON):
//   kind         "effect" (mono, peak -3 dBFS, plays once) or "music" (loops, RMS -11.5 dBFS)
//   channels     1 or 2 (default 1)
//   peakDb       the peak level, dBFS; or rmsDb: the RMS level, dBFS, peaks limited to -0.5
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
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/synth/Levels.h"
#include "tools/synth/Master.h"
#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace {

using zuno::synth::Audio;

int Usage() {
    std::cerr << "usage: synth RECIPE.json OUT.wav\n       synth --analyze FILE.wav\n"
                 "       synth --levels FILE.wav [SECONDS]\n       synth --compare A.wav B.wav [SECONDS]\n"
                 "       synth --over EFFECTS.wav MUSIC.wav\n";
    return 2;
}

bool Read(const std::string& path, Audio& audio) {
    std::string error;
    if (zuno::synth::ReadWav(path, audio, error)) return true;
    std::cerr << "synth: " << error << "\n";
    return false;
}

// A window length in seconds from the command line, or `fallback` when it is not given.
bool Window(int argc, char** argv, int at, double fallback, double& window) {
    window = fallback;
    if (argc <= at) return true;
    char* end = nullptr;
    window = std::strtod(argv[at], &end);
    if (*end == '\0' && window >= 0.001 && window <= 60) return true;
    std::cerr << "synth: the window must be a number of seconds from 0.001 to 60, not " << argv[at] << "\n";
    return false;
}

double Round(double v) { return std::round(v * 1000) / 1000; }

int Measure(const std::string& mode, int argc, char** argv) {
    const int files = mode == "--levels" ? 1 : 2;
    if (argc < 2 + files || argc > (mode == "--over" ? 4 : 3 + files)) return Usage();
    double window = 0;
    Audio a, b;
    if (!Window(argc, argv, 2 + files, 0.5, window) || !Read(argv[2], a) ||
        (files == 2 && !Read(argv[3], b)))
        return 1;
    if (files == 2 && (a.channels != b.channels || a.sampleRate != b.sampleRate)) {
        std::cerr << "synth: " << argv[2] << " and " << argv[3] << " differ in rate or channels\n";
        return 1;
    }
    if (mode == "--levels") {
        for (const auto& l : zuno::synth::Levels(a, window))
            std::cout << nlohmann::json{{"at", Round(l.at)}, {"seconds", Round(l.seconds)}, {"peakDb", Round(l.peakDb)},
                                        {"rmsDb", Round(l.rmsDb)}}.dump() << "\n";
    } else if (mode == "--compare") {
        const auto c = zuno::synth::Compare(a, b, window);
        std::cout << nlohmann::json{{"gainDb", Round(c.gainDb)}, {"correlation", Round(c.correlation)},
                                    {"lagMs", Round(c.lagMs)}, {"shapeCorrelation", Round(c.shapeCorrelation)},
                                    {"shapeMaxDiffDb", Round(c.shapeMaxDiffDb)}}.dump() << "\n";
    } else {
        for (const auto& e : zuno::synth::EffectsOverMusic(a, b))
            std::cout << nlohmann::json{{"at", Round(e.at)}, {"seconds", Round(e.seconds)}, {"peakDb", Round(e.peakDb)},
                                        {"rmsDb", Round(e.rmsDb)}, {"musicRmsDb", Round(e.musicRmsDb)},
                                        {"overDb", Round(e.overDb)}, {"speakerOverDb", Round(e.speakerOverDb)}}.dump() << "\n";
    }
    return 0;
}

int Analyze(const std::string& path) {
    Audio audio;
    if (!Read(path, audio)) return 1;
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
    zuno::synth::Mastered mastered;
    const Audio audio = zuno::synth::Render(*recipe, &mastered);
    if (recipe->rmsDb && std::fabs(mastered.rmsDb - *recipe->rmsDb) > 0.05) {
        std::cerr << "synth: " << recipePath << ": rmsDb " << *recipe->rmsDb << " would take more than "
                  << zuno::synth::kMaxReductionDb << " dB off the loudest peaks (reached " << Round(mastered.rmsDb)
                  << "): lower rmsDb, or the gain of the instrument that peaks\n";
        return 1;
    }
    if (!zuno::synth::WriteWav(outPath, audio, error)) {
        std::cerr << "synth: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "--analyze") return Analyze(argv[2]);
    if (mode == "--levels" || mode == "--compare" || mode == "--over") return Measure(mode, argc, argv);
    if (argc == 3 && argv[1][0] != '-') return RenderFile(argv[1], argv[2]);
    return Usage();
}
