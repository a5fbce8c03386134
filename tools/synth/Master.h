// Mastering of a rendered sound to the level its recipe asks for: its peak scaled to a level
// (effects), or its RMS raised to a level (music), the few peaks that would then pass the
// ceiling held down by a look-ahead limiter whose gain glides (2-ms ramps, 40-ms recovery),
// so the sound is louder without clipping or clicks. On a loop the limiter runs round the
// ring, so the seam stays seamless.
// Limits: the limiter takes at most kMaxReductionDb off any peak; a level that would need
// more is reached only partly (Mastered::rmsDb says how far). Depends on Synth.h's Audio.
#pragma once

#include <vector>

#include "tools/synth/Synth.h"

namespace zuno::synth {

constexpr double kCeilingDb = -0.5;        // no sample of a sound mastered to an RMS level passes this, dBFS
constexpr double kMaxReductionDb = 9.0;    // the most the limiter takes off a peak, dB
constexpr double kMusicRmsDb = -13.0;      // music's RMS unless its recipe says otherwise, dBFS
constexpr double kEffectPeakDb = -5.0;     // an effect's peak unless its recipe says otherwise, dBFS

struct Mastered {
    double peakDb = -200;        // the mastered sound's peak, dBFS
    double rmsDb = -200;         // its RMS, dBFS
    double reductionDb = 0;      // the most the limiter took off a peak, dB (0: untouched)
    double limitedShare = 0;     // share of the frames the limiter turned down by more than 0.1 dB, 0..1
};

// Scales `audio` so that its highest sample sits at `peakDb` dBFS; silence stays silent.
Mastered MasterToPeak(Audio& audio, double peakDb);
// Scales `audio` so that its RMS is `rmsDb` dBFS, limiting peaks above `ceilingDb`; `ring`
// treats the end as flowing into the start (a loop).
Mastered MasterToRms(Audio& audio, double rmsDb, bool ring, double ceilingDb = kCeilingDb);
// The limiter's gain curve for frames that each need at most `need[i]` (1: untouched): it
// ramps down over 2 ms before each need and recovers with a time constant of `release`
// seconds (the mastering limiter's: 40 ms), round the ring when `ring` (the frames before the
// first are the last).
std::vector<double> GlideGain(const std::vector<double>& need, int sampleRate, bool ring, double release = 0.040);

}  // namespace zuno::synth
