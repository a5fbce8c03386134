#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Mixer.h"

namespace zuno::test {
namespace {

TEST(MixerTest, LimiterCurveIsTheIdentityBelowItsKneeThenBendsSmoothlyUnderItsCeiling) {
    for (float x : {0.0f, 0.3f, -0.708f}) EXPECT_EQ(Mixer::Limit(x), x);
    EXPECT_NEAR(Mixer::Limit(0.7081f), 0.7081f, 1e-6);   // continuous, slope 1 at the knee
    EXPECT_NEAR(Mixer::kCeiling, std::pow(10.0, -1.0 / 20), 1e-3);   // -1 dBFS
    float last = 0.708f;
    for (float x : {0.8f, 1.0f, 2.0f, 8.0f, 100.0f, INFINITY}) {
        const float y = Mixer::Limit(x);
        EXPECT_GE(y, last) << x;   // never falls: louder stays at least as loud
        EXPECT_LE(y, Mixer::kCeiling) << x;
        EXPECT_LE(y - last, x - last) << x;   // slope at most 1
        EXPECT_EQ(Mixer::Limit(-x), -y);
        last = y;
    }
    EXPECT_EQ(Mixer::Limit(NAN), 0.0f);
}

// Music at full volume (stereo, 0.5 peak per tone) under four one-shots at scale 3, each
// authored at -3 dBFS: a sum that reaches about 4 times full scale.
TEST(MixerTest, LoudSumStaysInsideFullScaleNeverWrapsAndStepsNoMoreThanTheSum) {
    constexpr int kFrames = 4800;
    auto tone = [](int channels, double hz, double peak, int delay) {
        std::vector<float> s(static_cast<std::size_t>(kFrames) * channels, 0.0f);
        for (int f = delay; f < kFrames; ++f)
            for (int c = 0; c < channels; ++c)
                s[f * channels + c] = static_cast<float>(peak * std::sin(2 * M_PI * hz * f / Mixer::kRate + c));
        return std::make_shared<AudioClip>(Mixer::kRate, channels, std::move(s));
    };
    struct Voice { std::shared_ptr<AudioClip> clip; float gain; };
    const std::vector<Voice> voices{{tone(2, 110, 0.5, 0), 1.0f},   {tone(1, 660, 0.708, 0), 3.0f},
                                    {tone(1, 990, 0.708, 300), 3.0f}, {tone(1, 1320, 0.708, 900), 3.0f},
                                    {tone(1, 523, 0.708, 2000), 3.0f}};
    auto render = [&](float scale) {
        Mixer m;
        for (const Voice& v : voices) m.Start(v.clip, v.gain * scale, false);
        std::vector<float> out(2 * kFrames);
        m.Render(out.data(), kFrames);
        return out;
    };
    // a sixteenth of every gain keeps the sum below the knee, where it passes unchanged
    const std::vector<float> quiet = render(1.0f / 16);
    std::vector<float> sum(quiet.size());
    for (int f = 0; f < kFrames; ++f)
        for (int c = 0; c < 2; ++c) {
            double expected = 0;
            for (const Voice& v : voices) expected += v.clip->At(f, c) * v.gain;
            sum[2 * f + c] = static_cast<float>(expected);
            ASSERT_NEAR(quiet[2 * f + c], expected / 16, 1e-6) << f;
        }
    const std::vector<float> loud = render(1.0f);
    float highest = 0;
    for (std::size_t i = 0; i < loud.size(); ++i) {
        highest = std::max(highest, std::fabs(sum[i]));
        ASSERT_LE(std::fabs(loud[i]), Mixer::kCeiling) << i;
        ASSERT_LE(std::fabs(loud[i]), std::fabs(sum[i]) + 1e-6f) << i;
        ASSERT_FALSE(loud[i] * sum[i] < 0) << i;   // never wraps to the other side
        if (i >= 2) {
            ASSERT_LE(std::fabs(loud[i] - loud[i - 2]), std::fabs(sum[i] - sum[i - 2]) + 1e-5f) << i;
        }
    }
    EXPECT_GT(highest, 3.0f);   // the sum really was loud
}

TEST(MixerTest, ResamplesLinearlyAndAStereoClipKeepsItsChannels) {
    // Two frames at 24 kHz become four output frames; the right channel is the left negated.
    auto ramp = std::make_shared<AudioClip>(24000, 2, std::vector<float>{0.0f, -0.0f, 0.4f, -0.4f});
    Mixer m;
    const Mixer::VoiceId v = m.Start(ramp, 1.0f, false);
    std::vector<float> out(2 * 5);
    m.Render(out.data(), 5);
    const std::vector<float> left{0.0f, 0.2f, 0.4f, 0.4f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(out[2 * i], left[i], 1e-6) << i;
        EXPECT_NEAR(out[2 * i + 1], -left[i], 1e-6) << i;
    }
    EXPECT_FALSE(m.IsPlaying(v));
}

// Skipping must move voices exactly as mixing does, or a clip heard nowhere would end a frame
// early or late. Lengths that are multiples of 147 frames at 44.1 kHz end exactly on an output
// frame, where the least rounding difference shows; looping voices go through several passes
// before their loop is cleared. One mixer renders everything, the other skips in long runs and
// renders now and then; they must agree on every frame near each end and on every sample
// rendered.
TEST(MixerTest, SkippingMovesEveryVoiceExactlyAsMixingDoes) {
    struct Case {
        int rate;
        int frames;
        bool loop;
    };
    const Case cases[] = {{44100, 4851, false}, {44100, 47187, false}, {44100, 44541, true}, {44100, 12345, true},
                          {22050, 2205, false}, {11025, 1000, true},   {32000, 777, false},  {24000, 4800, true},
                          {48000, 4800, false}, {96000, 3, true},      {8000, 1, false},     {37011, 9999, true}};
    const int chunks[] = {800, 735, 1, 2, 1600, 799, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames" + (c.loop ? ", looping" : ""));
        std::vector<float> samples(static_cast<std::size_t>(c.frames));
        for (int i = 0; i < c.frames; ++i) samples[static_cast<std::size_t>(i)] = 0.7f * static_cast<float>(i) / c.frames;
        auto clip = std::make_shared<AudioClip>(c.rate, 1, samples);
        Mixer heard, skipped;
        const Mixer::VoiceId a = heard.Start(clip, 1.0f, c.loop), b = skipped.Start(clip, 1.0f, c.loop);
        const double pass = static_cast<double>(c.frames) * Mixer::kRate / c.rate;   // output frames
        const double end = c.loop ? 2.5 * pass : pass;   // where the loop is cleared, else the end
        std::vector<float> outA, outB;
        long long done = 0;
        bool cleared = !c.loop;
        for (int k = 0; heard.IsPlaying(a) && done < 10 * pass + 10000; ++k) {
            // One frame at a time near the end (and the whole last pass after the loop is cleared).
            const bool near = std::fabs(static_cast<double>(done) - (cleared ? end + (c.loop ? pass : 0) : end)) < 2000;
            const int n = near ? 1 : chunks[k % 7];
            outA.resize(2 * static_cast<std::size_t>(n));
            outB.resize(outA.size());
            heard.Render(outA.data(), n);
            if (k % 5 == 4) {
                skipped.Render(outB.data(), n);
                ASSERT_EQ(outA, outB) << "rendered after skipping, at output frame " << done;
            } else {
                skipped.Skip(n);
            }
            done += n;
            ASSERT_EQ(heard.IsPlaying(a), skipped.IsPlaying(b)) << "at output frame " << done;
            if (!cleared && done >= end) {
                heard.SetLoop(a, false);
                skipped.SetLoop(b, false);
                cleared = true;
            }
        }
        EXPECT_FALSE(heard.IsPlaying(a));
    }
}

// A voice stopped (rendered or skipped through its fade) or a loop let go at the end of its
// pass stops playing at once, but its sound falls smoothly from its level to silence over
// kStopFade: never a step larger than the fade's own, never in less than 3 ms.
TEST(MixerTest, AStoppedVoiceOrALoopLetGoFadesOutInsteadOfStoppingInOneSample) {
    enum class Way { Stop, StopThenSkip, LetGo };
    const int fade = static_cast<int>(Mixer::kStopFade * Mixer::kRate);
    const float level = 0.5f;
    const float steepest = level * static_cast<float>(M_PI) / (2.0f * fade) * 1.01f;   // the raised cosine's
    for (Way way : {Way::Stop, Way::StopThenSkip, Way::LetGo}) {
        SCOPED_TRACE(static_cast<int>(way));
        Mixer m;
        const auto clip = std::make_shared<AudioClip>(Mixer::kRate, 1, std::vector<float>(480, level));
        const Mixer::VoiceId v = m.Start(clip, 1, true);
        std::vector<float> out(2 * 1000);
        m.Render(out.data(), 300);
        if (way == Way::LetGo) {
            m.SetLoop(v, false);
            m.Render(out.data(), 179);   // the pass ends with output frame 480
            EXPECT_TRUE(m.IsPlaying(v));
        } else {
            m.Stop(v);
        }
        m.Render(out.data(), 1);
        EXPECT_FALSE(m.IsPlaying(v));
        m.SetGain(v, 4);   // its id names nothing any more
        if (way == Way::StopThenSkip) {
            m.Skip(fade / 2);
            m.Render(out.data() + 2, 1000 - 1);
            EXPECT_LT(out[2], 0.5f * level);   // half way down
            EXPECT_GT(out[2], 0.0f);
        } else {
            m.Render(out.data() + 2, 1000 - 1);
            EXPECT_NEAR(out[0], level, 1e-6);   // from its level
            const int ms3 = 3 * Mixer::kRate / 1000;
            EXPECT_GT(out[2 * ms3], 0.1f * level) << "faded in less than 3 ms";
            for (int f = 1; f < 1000; ++f) {
                ASSERT_LE(out[2 * f], out[2 * (f - 1)]) << f;
                ASSERT_LE(out[2 * (f - 1)] - out[2 * f], steepest) << f;
                ASSERT_EQ(out[2 * f + 1], out[2 * f]) << f;
            }
        }
        EXPECT_EQ(out[2 * (fade + 1)], 0.0f);   // silent once the fade is over
        EXPECT_EQ(m.VoiceCount(), 0);
    }

    // A voice at gain 0 turned up and stopped before the next block (a faded-out music whose
    // source's volume is set again as another clip replaces it) fades from silence: unheard.
    Mixer m;
    const auto clip = std::make_shared<AudioClip>(Mixer::kRate, 1, std::vector<float>(480, level));
    const Mixer::VoiceId quiet = m.Start(clip, 0, true);
    std::vector<float> out(2 * 1000);
    m.Render(out.data(), 100);
    m.SetGain(quiet, 1);
    m.Stop(quiet);
    m.Start(clip, 0, true);   // nor is one started and stopped in the same gap
    m.Stop(m.Start(clip, 1, true));
    m.Render(out.data(), 1000);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

TEST(MixerTest, ABusSwitchedOffFadesItsVoicesOutWithoutAStepAndLeavesTheOtherBus) {
    // A constant 0.25 on the music bus and 0.125 on the effects bus, looping.
    auto level = [](float v) { return std::make_shared<AudioClip>(Mixer::kRate, 1, std::vector<float>(480, v)); };
    Mixer m;
    m.Start(level(0.25f), 1, true, Mixer::Bus::Music);
    m.Start(level(0.125f), 1, true);
    const int fade = static_cast<int>(Mixer::kBusFade * Mixer::kRate);
    std::vector<float> out(2 * 3 * fade);
    m.SetBusGain(Mixer::Bus::Music, 0);
    m.Render(out.data(), fade / 2);   // a fade may span blocks
    m.Render(out.data() + fade, 3 * fade - fade / 2);
    const float step = 0.25f / static_cast<float>(fade);
    for (int f = 1; f < 3 * fade; ++f) ASSERT_LE(std::fabs(out[2 * f] - out[2 * (f - 1)]), 1.5f * step) << f;
    EXPECT_NEAR(out[0], 0.375f, 1e-6);
    EXPECT_NEAR(out[2 * (3 * fade - 1)], 0.125f, 1e-6);   // the effects sound on alone

    m.SetBusGain(Mixer::Bus::Music, 1);
    m.Skip(fade);   // unheard, the bus still comes back
    m.Render(out.data(), 1);
    EXPECT_NEAR(out[0], 0.375f, 1e-6);
}

}  // namespace
}  // namespace zuno::test
