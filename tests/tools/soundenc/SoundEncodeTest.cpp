#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/Ogg.h"
#include "tools/soundenc/SoundEncode.h"

namespace zuno::soundenc {
namespace {

namespace fs = std::filesystem;

synth::Audio Tones(std::initializer_list<double> hz, int channels = 1, double seconds = 0.5) {
    synth::Audio a;
    a.channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * a.sampleRate);
    for (std::size_t f = 0; f < frames; ++f) {
        double v = 0;
        // Faded in and out, as the game's sounds are: an abrupt edge would smear its own highs.
        const double fade = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(f) / static_cast<double>(frames));
        for (double h : hz) v += 0.2 * fade * std::sin(2 * M_PI * h * static_cast<double>(f) / a.sampleRate);
        for (int c = 0; c < channels; ++c) a.samples.push_back(static_cast<float>(v));
    }
    return a;
}

TEST(SoundEncode, TheRateIsTheLowestThatKeepsTheHighs) {
    const struct { std::initializer_list<double> hz; int rate; } cases[] = {
        {{440, 2000}, 22050},       // a tune: 22050 holds it
        {{440, 12000}, 32000},      // a glint above 10 kHz
        {{440, 17000}, 44100},      // air above 14 kHz
    };
    for (auto& c : cases) EXPECT_EQ(FittingRate(Tones(c.hz)), c.rate);
    EXPECT_TRUE(IsMono(Tones({440}, 2)));
    synth::Audio wide = Tones({440}, 2);
    wide.samples[1] = 0.5f;
    EXPECT_FALSE(IsMono(wide));
}

// Where the decoded sound passes the limit, the input comes down there by as much, within a
// few milliseconds; elsewhere it is left as it is.
TEST(SoundEncode, AnOvershootTurnsTheInputDownJustThere) {
    synth::Audio input = Tones({440}, 1, 1.0);
    const synth::Audio original = input;
    synth::Audio decoded = input;
    decoded.sampleRate = 22050;   // the coded sound may have another rate
    decoded.samples.resize(decoded.samples.size() / 2);
    for (std::size_t f = 0; f < decoded.samples.size(); ++f) decoded.samples[f] = input.samples[2 * f];
    EXPECT_FALSE(HoldOvershoot(input, decoded, 0.25));   // nothing passes: nothing changes
    EXPECT_EQ(input.samples, original.samples);

    decoded.samples[11025] = 0.5f;   // at 0.5 s, twice the limit
    ASSERT_TRUE(HoldOvershoot(input, decoded, 0.25));
    const std::size_t at = 22050;
    EXPECT_LE(std::fabs(input.samples[at]), 0.5 * std::fabs(original.samples[at]) + 1e-6);
    for (std::size_t i = 0; i < input.samples.size(); ++i) {
        const double away = std::fabs(static_cast<double>(i) - static_cast<double>(at)) / input.sampleRate;
        ASSERT_LE(std::fabs(input.samples[i]), std::fabs(original.samples[i]) + 1e-7) << i;   // only ever down
        if (away > 0.05) {
            ASSERT_NEAR(input.samples[i], original.samples[i], 1e-4) << i;   // and only near it
        }
    }
}

// Every sound the build ships, decoded by the game, against the WAV it was made from: the
// same length in seconds, channels and level, never a peak past the WAV's (the encoder turns
// the coder's overshoots down); an effect still ends all but silent and starts with less than
// half an ordinary step of it; a loop's seam no larger than an ordinary step.
TEST(SoundEncode, EveryShippedSoundKeepsItsLengthLevelAndSeam) {
    const fs::path sounds = fs::path(ZUNO_CONTENT) / "sounds";
    const fs::path wavs = fs::path(ZUNO_CONTENT).parent_path() / "sound-wav";
    int seen = 0;
    for (auto& e : fs::recursive_directory_iterator(sounds)) {
        if (e.path().extension() != ".ogg") continue;
        const fs::path rel = fs::relative(e.path(), sounds);
        SCOPED_TRACE(rel.string());
        synth::Audio before, after;
        std::string error;
        ASSERT_TRUE(synth::ReadWav((wavs / rel).replace_extension(".wav").string(), before, error)) << error;
        ASSERT_TRUE(ReadOgg(e.path().string(), after, error)) << error;
        const synth::Analysis a = synth::Analyze(before), b = synth::Analyze(after);
        EXPECT_NEAR(b.seconds, a.seconds, 1.0 / after.sampleRate);
        EXPECT_EQ(b.channels, a.channels);
        EXPECT_NEAR(b.rmsDb, a.rmsDb, 0.5);
        EXPECT_NEAR(b.peakDb, a.peakDb, 1.5);
        EXPECT_LE(b.peakDb, a.peakDb + 0.06);
        if (a.first == 0 && a.last == 0) {
            EXPECT_LT(b.last, 0.005);   // -46 dB: no click as it stops
            EXPECT_LT(b.first, 0.5 * b.stepP99);
        } else {
            EXPECT_LE(b.seamJump, b.stepP99);
        }
        ++seen;
    }
    EXPECT_GE(seen, 10);
}

TEST(SoundEncode, ABrokenStreamIsAClearError) {
    std::string error;
    const std::uint8_t junk[] = {'O', 'g', 'g', 'S', 0, 1, 2, 3};
    EXPECT_EQ(ParseOgg(junk, sizeof junk, error), nullptr);
    EXPECT_NE(error.find("not an Ogg Vorbis stream"), std::string::npos);
    EXPECT_EQ(ParseOgg(nullptr, 0, error), nullptr);
}

}  // namespace
}  // namespace zuno::soundenc
