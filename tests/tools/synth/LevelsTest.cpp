// Level measurements of recordings: per-window levels, comparing two runs apart from their
// level, and effects over the music under them.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "tools/synth/Levels.h"

namespace zuno::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;

// Stereo: `hz` at `amplitude` (times `envelope(t)`) from `from` to `to` seconds, in `seconds`.
Audio Tone(double seconds, double hz, double amplitude, double from = 0, double to = 1e9,
           double (*envelope)(double) = nullptr) {
    Audio a;
    a.channels = 2;
    a.sampleRate = kRate;
    const int frames = static_cast<int>(seconds * kRate);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = t >= from && t < to ? amplitude * (envelope ? envelope(t) : 1.0) * std::sin(2 * kPi * hz * t) : 0.0;
        a.samples.push_back(static_cast<float>(v));
        a.samples.push_back(static_cast<float>(v));
    }
    return a;
}

TEST(SynthLevels, WholeAndWindowLevelsOfASine) {
    const auto levels = Levels(Tone(1.25, 1000, 0.5), 0.5);
    ASSERT_EQ(levels.size(), 4u);   // the whole, two full windows and the last quarter second
    EXPECT_NEAR(levels[0].seconds, 1.25, 1e-9);
    EXPECT_NEAR(levels[0].peakDb, -6.02, 0.01);
    EXPECT_NEAR(levels[0].rmsDb, -9.03, 0.01);
    EXPECT_NEAR(levels[3].at, 1.0, 1e-9);
    EXPECT_NEAR(levels[3].seconds, 0.25, 1e-9);
    EXPECT_NEAR(levels[3].rmsDb, -9.03, 0.01);
}

TEST(SynthLevels, ComparisonFindsTheGainAndTheLagOfALouderLaterCopy) {
    // swelling noise (no period, so one lag fits), and a copy 2 ms later and twice as loud
    Audio a;
    a.channels = 2;
    a.sampleRate = kRate;
    std::mt19937 bits(7);
    for (int i = 0; i < kRate; ++i) {
        const float v = static_cast<float>((0.2 + 0.8 * i / kRate) * (bits() / 4294967295.0 - 0.5));
        a.samples.insert(a.samples.end(), {v, -v});
    }
    Audio b = a;
    b.samples.assign(2 * 96, 0.0f);
    for (std::size_t i = 0; i + 2 * 96 < a.samples.size(); ++i) b.samples.push_back(2 * a.samples[i]);
    const Comparison c = Compare(a, b, 0.05);
    EXPECT_NEAR(c.gainDb, 6.0, 0.1);
    EXPECT_NEAR(c.lagMs, 2.0, 1e-9);
    EXPECT_GT(c.correlation, 0.99);
    EXPECT_GT(c.shapeCorrelation, 0.99);
    EXPECT_LT(c.shapeMaxDiffDb, 0.5);

    const Comparison other = Compare(a, Tone(1, 523, 0.2), 0.05);   // another sound: no match
    EXPECT_LT(std::fabs(other.correlation), 0.1);
}

TEST(SynthLevels, EachEffectIsMeasuredOverTheMusicUnderIt) {
    // a low hum under two 1-kHz beeps, 12 dB and 6 dB over it
    const Audio music = Tone(2, 100, 0.1);
    Audio effects = Tone(2, 1000, 0.4, 0.5, 0.7);
    const Audio second = Tone(2, 1000, 0.2, 1.5, 1.6);
    for (std::size_t i = 0; i < effects.samples.size(); ++i) effects.samples[i] += second.samples[i];

    const auto fx = EffectsOverMusic(effects, music);
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_NEAR(fx[0].at, 0.5, 0.011);
    EXPECT_NEAR(fx[0].peakDb, -7.96, 0.01);
    EXPECT_NEAR(fx[0].overDb, 12.04, 0.2);
    EXPECT_NEAR(fx[1].at, 1.5, 0.011);
    EXPECT_NEAR(fx[1].overDb, 6.02, 0.2);
    EXPECT_GE(fx[1].seconds, 0.05);
    // a small speaker hardly plays the hum
    EXPECT_GT(fx[0].speakerOverDb, fx[0].overDb + 15);
}

}  // namespace
}  // namespace zuno::synth
