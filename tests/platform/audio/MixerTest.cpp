#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Mixer.h"

namespace zuno::test {
namespace {

TEST(MixerTest, LoudSumsBendBelowFullScaleAndQuietOnesPassUnchanged) {
    for (float x : {0.0f, 0.3f, -0.75f}) EXPECT_EQ(Mixer::Limit(x), x);
    EXPECT_GT(Mixer::Limit(1.0f), Mixer::Limit(0.8f));
    float last = 0;
    for (float x : {0.8f, 1.0f, 2.0f, 8.0f, 100.0f}) {
        const float y = Mixer::Limit(x);
        EXPECT_GE(y, last) << x;   // never falls: louder stays at least as loud
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_EQ(Mixer::Limit(-x), -y);
        last = y;
    }

    Mixer m;
    auto loud = std::make_shared<AudioClip>(48000, 2, std::vector<float>(2 * 480, 0.9f));
    for (int i = 0; i < 6; ++i) m.Start(loud, 3.0f, false);
    std::vector<float> out(2 * 100);
    m.Render(out.data(), 100);
    for (float v : out) EXPECT_TRUE(v > 0.99f && v <= 1.0f);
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

}  // namespace
}  // namespace zuno::test
