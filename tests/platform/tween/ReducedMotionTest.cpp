// Reduced motion in the tween library: endless loops hold still and go on when it ends,
// punches and shakes move nothing but keep their time, their callbacks and their random
// draws, the engine's calm fade stands in for them, and a dip dims and comes back over
// whatever else writes the value meanwhile.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Component.h"
#include "platform/tween/CalmFade.h"
#include "tests/platform/tween/TweenFixture.h"

namespace zuno::test {
namespace {

// Something with a plain float to dim, as a picture's alpha is.
struct Lamp : Object {
    float glow = 1;
};
float& LampGlow(Lamp& l) { return l.glow; }
constexpr PropertyOf<Lamp> kGlow = FloatField<Lamp, &LampGlow>("glow");

class Owner : public Component {};

TEST_F(TweenTest, EndlessLoopsHoldStillWithReducedMotionAndGoOnFromTheirStartWhenItEnds) {
    Node* running = scene->AddRoot("running");
    Tweens::MoveX(*running, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::BackAndForth);
    Frames(30);
    ASSERT_NEAR(running->Position().x, 0.5f, 1e-4f);

    tweens.SetReducedMotion(true);
    const Tween pulse = Tweens::Scale(*node, Vec3{0.9f, 0.9f, 0}, 1.0f).SetLoops(-1, LoopType::BackAndForth);
    bool once = false;
    Tweens::MoveY(*node, 2.0f, 1.0f).OnComplete([&] { once = true; });   // not endless: it moves
    Frames(1);
    EXPECT_EQ(running->Position().x, 0.0f);   // back where its loop began
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(running->Position().x, 0.0f);
    }
    EXPECT_TRUE(once);
    EXPECT_EQ(node->Position().y, 2.0f);
    EXPECT_TRUE(pulse.IsActive());

    tweens.SetReducedMotion(false);
    Frames(30);
    EXPECT_NEAR(running->Position().x, 0.5f, 1e-4f);   // half a cycle on from its start
    EXPECT_NEAR(node->LocalScale().x, 0.925f, 0.01f);      // the default ease, half way
    pulse.Kill();
}

TEST_F(TweenTest, PunchesAndShakesMoveNothingWithReducedMotionButKeepTheirTimeCallbacksAndRandomDraws) {
    struct Case {
        const char* name;
        Tween (*make)(Node&);
    };
    const Case cases[] = {
        {"punch", [](Node& n) { return Tweens::PunchScale(n, {0.3f, 0.3f, 0}, 0.5f, 5, 1); }},
        {"shake", [](Node& n) { return Tweens::ShakeRotation(n, 0.5f, 20.0f, 10, 90, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame it completes in and the random number drawn next, with motion and without.
        auto play = [&](bool reduced, bool& moved) {
            tweens.SetReducedMotion(reduced);
            engine->random.Seed(7);
            Node* n = scene->AddRoot("n");
            int done = -1;
            c.make(*n).OnComplete([&] { done = engine->time.frameCount; });
            const int start = engine->time.frameCount;
            moved = false;
            while (done < 0 && engine->time.frameCount < start + 60) {
                Frames(1);
                moved = moved || n->LocalScale() != Vec3{1, 1, 1} || n->Euler() != Vec3{0, 0, 0};
            }
            return std::pair{done - start, engine->random.Range(0, 1 << 30)};
        };
        bool moved = false, movedCalm = true;
        const auto lively = play(false, moved);
        const auto calm = play(true, movedCalm);
        EXPECT_TRUE(moved);
        EXPECT_FALSE(movedCalm);
        EXPECT_EQ(calm, lively);
    }
}

// Dims the lamp for every punch or shake it stands in for.
class LampFade : public CalmFade {
public:
    Lamp* lamp = nullptr;
    std::vector<float> seconds;
    void Show(TweenSystem& system, Object&, float s) override {
        seconds.push_back(s);
        system.Dip(*lamp, kGlow.property, 0.5f, s);
    }
};

TEST_F(TweenTest, TheCalmFadeStandsInForAPunchAndItsDipBelongsToThePunchsOwner) {
    Lamp lamp;
    LampFade fade;
    fade.lamp = &lamp;
    engine->Provide<CalmFade>(&fade);
    tweens.SetReducedMotion(true);
    auto* owner = node->Add<Owner>();

    Tweens::PunchScale(*node, {0.3f, 0.3f, 0}, 1.0f).SetDelay(0.5f).SetOwner(*owner);
    Frames(20);
    EXPECT_TRUE(fade.seconds.empty());   // not before the punch's delay is over
    Frames(25);
    ASSERT_EQ(fade.seconds, (std::vector<float>{1.0f}));
    EXPECT_LT(lamp.glow, 0.9f);
    owner->EndAllStarted();              // its owner ends it: the lamp is not left dimmed
    EXPECT_EQ(lamp.glow, 1.0f);
    EXPECT_EQ(tweens.Count(), 0);
    engine->Provide<CalmFade>(nullptr);
}

TEST_F(TweenTest, ADipFallsToItsDepthAndComesBackOverWhatOthersSetMeanwhile) {
    Lamp lamp;
    Tweens::Dip(lamp, kGlow, 0.4f, 1.0f);
    float least = 1;
    for (int f = 0; f < 59; ++f) {
        Frames(1);
        least = std::min(least, lamp.glow);
    }
    EXPECT_NEAR(least, 0.6f, 1e-3f);
    EXPECT_GT(lamp.glow, 0.99f);
    Frames(1);
    EXPECT_EQ(lamp.glow, 1.0f);
    EXPECT_EQ(tweens.Count(), 0);

    // A fade of the same value while it dips, from either side of it in the pass: the dip
    // multiplies the fade's values, and the fade's end is where the lamp stays.
    for (bool fadeFirst : {false, true}) {
        SCOPED_TRACE(fadeFirst ? "the fade made first" : "the dip made first");
        lamp.glow = 1;
        if (fadeFirst) Tweens::To(lamp, kGlow, 0.0f, 0.5f).SetEase(Ease::Linear);
        Tweens::Dip(lamp, kGlow, 0.4f, 1.0f);
        if (!fadeFirst) Tweens::To(lamp, kGlow, 0.0f, 0.5f).SetEase(Ease::Linear);
        Frames(15);
        EXPECT_LT(lamp.glow, 0.75f);
        Frames(60);
        EXPECT_EQ(lamp.glow, 0.0f);
    }

    // Killed half way, it leaves the value as it found it; a dip of two channels is refused.
    Tweens::Dip(lamp, kGlow, 0.4f, 1.0f);
    lamp.glow = 0.8f;
    Frames(30);
    EXPECT_LT(lamp.glow, 0.8f);
    Tweens::Kill(lamp);
    EXPECT_EQ(lamp.glow, 0.8f);
    EXPECT_FALSE(Tweens::Dip(*node, kNodeScale, 0.4f, 1.0f).IsActive());
    EXPECT_EQ(engine->log.Errors().size(), 1u);
}

}  // namespace
}  // namespace zuno::test
