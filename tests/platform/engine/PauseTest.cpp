// A paused engine: frames change nothing, and everything goes on from where it stood.
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

class Busy : public Component {
public:
    int updates = 0;
    double resumedAt = -1;
    void OnUpdate() override { ++updates; }
    Sequence WaitASecond() {
        co_await Wait(1.0f);
        resumedAt = GetEngine().time.time;
    }
};

class PauseTest : public EngineFixture {
protected:
    PauseTest() : audio(InstallAudio(*engine)) {
        Tweens::Install(*engine);
        RegisterAudioTypes();
        Scene& s = NewScene();
        node = s.AddRoot("Busy");
        busy = node->Add<Busy>();
        sound = node->Add<AudioSource>();
    }
    AudioSystem& audio;
    Node* node = nullptr;
    Busy* busy = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(PauseTest, FramesWhilePausedChangeNothingAndTheGameGoesOnFromWhereItStood) {
    auto clip = std::make_shared<AudioClip>(48000, 1, std::vector<float>(48000, 0.1f));   // 1 s
    clip->name = "tone";
    sound->SetClip(clip);
    Frames(1);
    const double start = engine->time.time;
    sound->Play();
    busy->StartSequence(busy->WaitASecond());
    Tweens::MoveX(*node, 10.0f, 1.0f).SetEase(Ease::Linear);
    int called = 0;
    Tweens::DelayedCall(1.0f, [&] { ++called; });
    Frames(30);                                    // half way through each
    const double time = engine->time.unscaledTime;
    const int frame = engine->time.frameCount, updates = busy->updates;
    const float x = node->Position().x;

    engine->Pause();
    engine->Pause();                               // once is enough: one event
    Frames(600, 0.5);                              // a long time hidden
    EXPECT_EQ(engine->time.unscaledTime, time);
    EXPECT_EQ(engine->time.frameCount, frame);
    EXPECT_EQ(busy->updates, updates);
    EXPECT_EQ(node->Position().x, x);
    EXPECT_TRUE(sound->IsPlaying());               // the clip waits with the rest
    EXPECT_EQ(called, 0);
    EXPECT_LT(busy->resumedAt, 0);

    engine->Resume();
    Frames(1, 5.0);                                // the first frame back counts as one frame
    EXPECT_NEAR(engine->time.unscaledTime, time + 1.0 / 60, 1e-9);
    Frames(28);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(called, 0);
    Frames(1);                                     // one second of play in all
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(busy->resumedAt, start + 1.0, 1e-9);
    EXPECT_NEAR(node->Position().x, 10.0f, 1e-4);

    ASSERT_EQ(Events("pause").size(), 1u);
    ASSERT_EQ(Events("resume").size(), 1u);
    EXPECT_EQ(Events("pause")[0]["t"], Events("resume")[0]["t"]);   // the clock stood still between them
}

TEST_F(PauseTest, APausedMixerGivesSilenceAndKeepsItsVoicesInPlace) {
    Mixer mixer;
    auto clip = std::make_shared<AudioClip>(48000, 1, std::vector<float>(480, 0.25f));   // 10 ms
    const Mixer::VoiceId v = mixer.Start(clip, 1, false);
    std::vector<float> out(2 * 240);
    mixer.Render(out.data(), 240);
    mixer.SetPaused(true);
    mixer.Render(out.data(), 240);
    EXPECT_EQ(out[0], 0.0f);
    mixer.Skip(48000);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.SetPaused(false);
    mixer.Render(out.data(), 240);                 // the second half of the clip, then the end
    EXPECT_NEAR(out[2 * 239], 0.25f, 1e-3);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

}  // namespace
}  // namespace zuno::test
