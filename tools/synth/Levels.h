// Level measurements of recordings (the runner's --record files) and of rendered sounds:
// peak and RMS per window, how closely two recordings match apart from their level, and how
// far effects stand over the music they are played on.
// Limits: both recordings of a comparison must have the same rate and channel count; levels
// are of the plain signal (no loudness weighting). Depends on Synth.h's Audio.
#pragma once

#include <vector>

#include "tools/synth/Synth.h"

namespace zuno::synth {

struct Level {
    double at = 0;         // seconds from the start of the recording
    double seconds = 0;    // length measured
    double peakDb = -200;  // highest sample, dBFS
    double rmsDb = -200;   // root mean square, dBFS
};

// The whole recording (first) and then each window of `window` seconds, in order.
std::vector<Level> Levels(const Audio& audio, double window);

struct Comparison {
    double gainDb = 0;            // level of b over a (RMS ratio), dB
    double correlation = 0;       // normalised cross-correlation of a and b at the best lag, -1..1
    double lagMs = 0;             // the best lag, b behind a, searched within +-10 ms
    double shapeCorrelation = 0;  // correlation of the two per-window RMS curves (dB), windows of a above -60 dB
    double shapeMaxDiffDb = 0;    // largest |dB(b) - dB(a) - gainDb| over those windows
};

// How closely b is a louder or quieter copy of a (same notes, same timing).
Comparison Compare(const Audio& a, const Audio& b, double window);

struct EffectOverMusic {
    double at = 0;             // when the effect begins, seconds
    double seconds = 0;        // its body: the shortest span holding 80% of its energy, at least 50 ms
    double peakDb = -200;      // the effect's peak, dBFS
    double rmsDb = -200;       // the effect's RMS over its body, dBFS
    double musicRmsDb = -200;  // the music's RMS over the same span, dBFS
    double overDb = 0;         // rmsDb - musicRmsDb
    double speakerOverDb = 0;  // the same with both high-passed at 300 Hz, as a small speaker plays them
};

// Each effect in `effects` (a recording with the music silenced) against `music` (the same
// run with the effects silenced): an effect is a run of 10-ms windows above -60 dBFS RMS.
std::vector<EffectOverMusic> EffectsOverMusic(const Audio& effects, const Audio& music);

}  // namespace zuno::synth
