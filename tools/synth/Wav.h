// 16-bit PCM WAV files for the synthesizer, and the analysis that checks rendered sounds:
// peak and RMS level, and how smoothly a loop's end flows into its start.
// Reads only what it writes (RIFF, PCM format 1, 16 bits, any rate and channel count).
// Depends on the standard library and Synth.h's Audio.
#pragma once

#include <string>

#include "tools/synth/Synth.h"

namespace zuno::synth {

// Writes `audio` as 16-bit PCM; false (and `error` set) when the file cannot be written.
bool WriteWav(const std::string& path, const Audio& audio, std::string& error);
// Reads a 16-bit PCM WAV; false (and `error` set) for a missing file or another format.
bool ReadWav(const std::string& path, Audio& audio, std::string& error);

struct Analysis {
    double seconds = 0;     // length
    int channels = 0;
    double peakDb = -200;   // highest sample, dB of full scale
    double rmsDb = -200;    // root mean square over all samples, dB of full scale
    double first = 0;       // largest magnitude of the first frame's samples, 0..1
    double last = 0;        // largest magnitude of the last frame's samples, 0..1
    double seamJump = 0;    // largest |first - last| over the channels: the step a loop takes at its seam
    double stepP99 = 0;     // 99th percentile of |x[i+1] - x[i]|: a normal step of this sound
    double stepMax = 0;     // largest step inside the sound
};

Analysis Analyze(const Audio& audio);
// One line of JSON with the analysis, for the tool's --analyze mode.
std::string ToJson(const Analysis& a);

}  // namespace zuno::synth
