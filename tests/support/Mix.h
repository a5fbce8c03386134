// The mix of a run the game recorded (the runner's --record): held to the bounds every whole
// visit keeps (docs/sound.md, "Levels"), and read at a moment when sounds are cut short.
//
//   const synth::Audio mix = ReadRecording(wav);
//   ExpectAWholeVisitsLevels(mix);
//   ExpectAFadeOut(mix, FirstFrameOf(leavingFrame));
//
// Header-only, for the scenario tests; depends on the synth's WAV reader and levels and on
// the mixer's limiter constants.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Mixer.h"
#include "tools/synth/Levels.h"
#include "tools/synth/Wav.h"

namespace zuno::test {

constexpr double kVisitPeakDb = -1.0;     // no sample of a visit above this, dBFS
constexpr double kVisitRmsDb = -18.0;     // a visit's RMS, dBFS ...
constexpr double kVisitRmsRangeDb = 2.0;  // ... give or take this
// At most this share of a visit's samples may reach the limiter's bend: authored to the
// levels, effects over the music stay under its knee but for rare meetings of peaks.
constexpr double kMostOverTheKnee = 1e-4;

inline synth::Audio ReadRecording(const std::string& file) {
    synth::Audio audio;
    std::string error;
    if (!synth::ReadWav(file, audio, error)) ADD_FAILURE() << "no recording: " << error;
    return audio;
}

// The first recorded output frame of the game's frame `frame` (frame 1 mixes the first 800).
inline long long FirstFrameOf(long long frame) { return (frame - 1) * Mixer::kRate / 60; }

// Peaks at or under -1 dBFS, RMS at -18 +- 2 dBFS over the whole recording, and the limiter
// seldom at work.
inline void ExpectAWholeVisitsLevels(const synth::Audio& mix) {
    ASSERT_FALSE(mix.samples.empty()) << "an empty recording";
    const synth::Level whole = synth::Levels(mix, 60).front();
    EXPECT_LE(whole.peakDb, kVisitPeakDb);
    EXPECT_NEAR(whole.rmsDb, kVisitRmsDb, kVisitRmsRangeDb);
    std::size_t bent = 0;
    for (float s : mix.samples) bent += std::fabs(s) > Mixer::kKnee ? 1 : 0;
    EXPECT_LE(static_cast<double>(bent), kMostOverTheKnee * static_cast<double>(mix.samples.size()))
        << bent << " samples reached the limiter's bend: something plays louder than its level";
}

// Sounds cut short at output frame `at` (everything else silent from then on) fall over
// several 1-ms windows: from their level to 20 dB under it in no less than 3 ms, and never
// from near their level to silence in one window; silent within 20 ms.
inline void ExpectAFadeOut(const synth::Audio& mix, long long at) {
    const long long window = mix.sampleRate / 1000, frames = static_cast<long long>(mix.Frames());
    ASSERT_EQ(mix.channels, 2);
    ASSERT_GE(at, 10 * window);
    ASSERT_LE(at + 20 * window, frames);
    auto rmsDb = [&](long long from, long long count) {
        double sum = 0;
        for (long long i = 2 * from; i < 2 * (from + count); ++i) sum += static_cast<double>(mix.samples[i]) * mix.samples[i];
        return sum > 0 ? 10 * std::log10(sum / static_cast<double>(2 * count)) : -200.0;
    };
    const double level = rmsDb(at - 10 * window, 10 * window);
    ASSERT_GT(level, -40.0) << "nothing sounded before the cut";
    double last = level;
    int down = -1;   // the first window 20 dB under the level
    for (int k = 0; k < 20; ++k) {
        const double now = rmsDb(at + k * window, window);
        if (down < 0 && now < level - 20) down = k;
        if (now < -90) {
            EXPECT_LT(last, level - 20) << "from " << last << " dB to silence in window " << k;
        }
        last = now;
    }
    EXPECT_GE(down, 3) << "down 20 dB from " << level << " dB in less than 3 ms";
    EXPECT_LT(last, -90) << "still sounding 20 ms after the cut";
}

}  // namespace zuno::test
