/*
 * Tests punches and shakes, the tweens that swing around a value and come back to it. The first
 * test samples several kinds finely, checking that the swing stays within its amplitude, is large
 * enough to be seen and leaves the start value exactly restored. The others cover a punch begun
 * while another is running, and shakes that repeat when the engine's random generator is given the
 * same seed.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

struct VibrationCase {
    const char* name;
    std::function<Tween(Node&)> start;
    // Points to the getter for the value that start animates, so one loop can check scale and
    // rotation alike.
    Vec3 (Node::*read)() const;
    Vec3 amplitude;   // the largest distance from the start, per axis
};

TEST_F(TweenTest, PunchesAndShakesStayWithinTheirAmplitudeAndEndExactlyWhereTheyBegan) {
    const VibrationCase cases[] = {
        {"punch, elastic", [](Node& n) { return Tweens::PunchScale(n, {0.2f, 0.2f, 0}, 0.5f, 5, 1.0f); },
         &Node::LocalScale, {0.2f, 0.2f, 0}},
        {"punch, stiff, negative", [](Node& n) { return Tweens::PunchScale(n, {-0.2f, -0.1f, 0}, 0.1f, 10, 0.0f); },
         &Node::LocalScale, {0.2f, 0.1f, 0}},
        {"shake rotation", [](Node& n) { return Tweens::ShakeRotation(n, 0.25f, 20.0f, 10, 90, true); },
         &Node::Euler, {0, 0, 20}},
        {"shake scale, harmonic", [](Node& n) {
             return Tweens::ShakeScale(n, 0.25f, 0.5f, 5, 90, false, ShakeMode::Harmonic);
         }, &Node::LocalScale, {0.5f, 0.5f, 0.5f}},
    };
    for (const VibrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        node->SetLocalScale({1.1f, 0.9f, 1});
        node->SetEuler({0, 0, 33});
        const Vec3 start = (node->*c.read)();
        Tween t = c.start(*node);
        Vec3 widest{};
        while (t.IsActive()) {
            // Steps of 1/240 s give the shortest punch, 0.1 s long, about 24 samples instead of 6,
            // so peaks are less likely to fall between frames.
            Frames(1, 1.0f / 240.0f);
            const Vec3 d = (node->*c.read)() - start;
            widest = {std::max(widest.x, std::fabs(d.x)), std::max(widest.y, std::fabs(d.y)),
                      std::max(widest.z, std::fabs(d.z))};
            ASSERT_LE(std::fabs(d.x), c.amplitude.x + 1e-5f);
            ASSERT_LE(std::fabs(d.y), c.amplitude.y + 1e-5f);
            ASSERT_LE(std::fabs(d.z), c.amplitude.z + 1e-5f);
        }
        EXPECT_EQ((node->*c.read)(), start);
        // Without this lower bound, a tween that never moved would pass every check above. The
        // first case needs a total swing over 0.3 x 0.4 = 0.12.
        EXPECT_GT(widest.x + widest.y + widest.z, 0.3f * (c.amplitude.x + c.amplitude.y + c.amplitude.z));
    }
}

TEST_F(TweenTest, APunchStartedDuringAnotherStillEndsOnTheRestingValue) {
    node->SetLocalScale({1, 1, 1});
    Tweens::PunchScale(*node, {0.2f, 0.2f, 0}, 0.5f, 5, 1);
    Frames(7);   // mid-swing
    ASSERT_NE(node->LocalScale().x, 1.0f);
    // The scale is off 1 at this moment, so a second punch that took it as its resting value would
    // end there.
    Tweens::PunchScale(*node, {0.2f, 0.2f, 0}, 0.5f, 5, 1);
    RunFor(1.0);
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, AShakeRepeatsExactlyFromTheSameSeedOfTheEngineRandom) {
    auto run = [&](std::uint32_t seed) {
        engine->random.Seed(seed);
        node->SetEuler({0, 0, 0});
        Tweens::ShakeRotation(*node, 0.25f, 20.0f);
        std::vector<float> zs;
        // Fifteen frames are the whole 0.25 s, so each run ends its shake before the next one
        // resets the angle and seeds again.
        for (int i = 0; i < 15; ++i) {
            Frames(1);
            zs.push_back(node->Euler().z);
        }
        return zs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace zuno::test
