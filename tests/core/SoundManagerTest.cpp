/*
 * Checks the music and effects rules of the sound service by comparing the trace lines its audio
 * sources leave with the expected ones, and by reading the sources' state. MakeService builds a
 * service with two child sources, and the tests then call it and step frames so that fades and
 * loops advance. The service is reached through a static instance, so a test that needs a fresh
 * one must destroy the last one first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/SoundManager.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

using Lines = std::vector<std::string>;

class SoundManagerTest : public CoreFixture {
protected:
    // A service on /<name> with its sources on /<name>/Music and /<name>/Sfx.
    SoundManager* MakeService(Scene& in, const std::string& name) {
        Node* root = in.AddRoot(name);
        // The root stays off until both sources are assigned, so the service never wakes up
        // without them.
        root->SetActive(false);
        auto* sm = root->Add<SoundManager>();
        sm->musicSource = root->AddChild("Music")->Add<AudioSource>();
        sm->sfxSource = root->AddChild("Sfx")->Add<AudioSource>();
        root->SetActive(true);
        return sm;
    }
    SoundManager& Service() { return *MakeService(*scene, "Audio"); }
    std::shared_ptr<AudioClip> tune = Clip("tune", 10);
};

TEST_F(SoundManagerTest, TheSameClipAgainSetsTheVolumeAndNeverRestartsTheMusic) {
    struct Case {
        const char* name;
        std::function<void(SoundManager&)> between;   // after the first PlayBGMusic(tune)
        Lines lines;                                 // trace of the music source from the start
        float volume;
        bool playing;
    };
    // The second PlayBGMusic shows up as a lone "volume 0.5" at the end, with no second "play".
    // After a stop the clip still counts as the same one, so the music stays silent.
    const Case cases[] = {
        {"after a fade", [this](SoundManager& s) { s.FadeOutBGM(1); RunFor(1.5); },
         {"volume 0.5", "play tune 0.5", "volume 0.5"}, 0.5f, true},
        {"after a stop", [](SoundManager& s) { s.StopBGMusic(); },
         {"volume 0.5", "play tune 0.5", "stop tune", "volume 0.5"}, 0.5f, false},
        {"straight away", [](SoundManager&) {}, {"volume 0.5", "play tune 0.5", "volume 0.5"}, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // The case name is also the node name, which gives the case its own trace path.
        SoundManager& s = *MakeService(*scene, c.name);
        s.PlayBGMusic(tune);
        Frames(1);
        c.between(s);
        s.PlayBGMusic(tune);
        Frames(1);
        EXPECT_EQ(Sounds(std::string("/") + c.name + "/Music"), c.lines);
        EXPECT_FLOAT_EQ(s.musicSource->Volume(), c.volume);
        EXPECT_EQ(s.musicSource->IsPlaying(), c.playing);
        EXPECT_TRUE(s.musicSource->Loop());
        engine->Destroy(s.GetNode());   // so that the next case's service becomes the instance
        Frames(1);
    }
}

TEST_F(SoundManagerTest, AFadeLowersTheVolumeOverItsDurationAndLeavesTheMusicPlaying) {
    SoundManager& s = Service();
    s.PlayBGMusic(tune);
    s.FadeOutBGM(2);
    RunFor(1);
    // Halfway through, just the range is checked, so the shape of the fade is left open.
    EXPECT_GT(s.musicSource->Volume(), 0.0f);
    EXPECT_LT(s.musicSource->Volume(), 0.5f);
    RunFor(1);
    EXPECT_FLOAT_EQ(s.musicSource->Volume(), 0.0f);
    EXPECT_TRUE(s.musicSource->IsPlaying());
    EXPECT_EQ(Sounds("/Audio/Music"), (Lines{"volume 0.5", "play tune 0.5"}));   // the fade writes no lines
}

TEST_F(SoundManagerTest, AnotherClipStartsLoopingFromTheBeginning) {
    SoundManager& s = Service();
    s.PlayBGMusic(tune);
    Frames(10);
    // A different clip does get its own "play" line, unlike a repeat of the same one.
    s.PlayBGMusic(Clip("house", 10));
    EXPECT_EQ(Sounds("/Audio/Music"), (Lines{"volume 0.5", "play tune 0.5", "volume 0.5", "play house 0.5"}));
    EXPECT_EQ(s.musicSource->Clip()->name, "house");
}

TEST_F(SoundManagerTest, ALoopRunsUntilStoppedAndIsNeverReplacedByAnotherClip) {
    SoundManager& s = Service();
    auto hum = Clip("hum", 0.5);
    s.StopSfxLoop();                          // idle: nothing at all
    s.PlaySFX(Clip("click", 0.1), 2);         // a one-shot is not "playing" for the loop rules
    s.PlaySfxLoop(hum, true);
    // 45 frames at 1/60 s are 0.75 s, which is 0.25 s into the second pass of the 0.5 s clip.
    Frames(45);                               // into the second pass
    s.PlaySfxLoop(Clip("scrub", 0.5), true);  // ignored while the loop runs
    EXPECT_EQ(s.sfxSource->Clip()->name, "hum");
    EXPECT_TRUE(s.sfxSource->IsPlaying());

    s.StopSfxLoop();                          // the pass that plays finishes, then silence
    s.PlaySfxLoop(hum, true);                 // ignored: the last pass still plays
    // The pass ends 1.0 s after the start. 45 + 14 = 59 frames are 0.983 s, still playing; two
    // more make 61 frames, 1.017 s, and silence.
    Frames(14);
    EXPECT_TRUE(s.sfxSource->IsPlaying());
    Frames(2);
    EXPECT_FALSE(s.sfxSource->IsPlaying());
    s.StopSfxLoop();                          // idle again: nothing

    s.PlaySfxLoop(hum, true);                 // starts again from the beginning
    // Ignored calls leave no line: three StopSfxLoop calls gave one "loop-off", and neither
    // "scrub" nor the early restart of "hum" appears.
    EXPECT_EQ(Sounds("/Audio/Sfx"), (Lines{"oneshot click 2", "play hum 1", "loop-off hum", "play hum 1"}));
    // The stop had turned looping off, so the restart must turn it on again.
    EXPECT_TRUE(s.sfxSource->Loop());
}

TEST_F(SoundManagerTest, ASecondServiceRemovesItselfAndTheFirstPlaysOnAcrossTheLoad) {
    SoundManager* first = MakeService(*scene, "Audio");
    first->PlayBGMusic(tune);
    EXPECT_EQ(SoundManager::instance.Get(), first);

    // The second service is built in a scene that is not loaded yet, while the first is already
    // the instance.
    auto next = std::make_unique<Scene>("Next", engine.get());
    MakeService(*next, "Audio2");
    engine->LoadScene(std::move(next));
    Frames(2);

    EXPECT_EQ(SoundManager::instance.Get(), first);
    EXPECT_EQ(engine->FindNode("/Audio2"), nullptr);
    EXPECT_TRUE(first->musicSource->IsPlaying());
    EXPECT_EQ(Sounds("/Audio/Music"), (Lines{"volume 0.5", "play tune 0.5"}));
    first->PlayBGMusic(tune);                 // the same clip in the new scene runs on
    EXPECT_TRUE(first->musicSource->IsPlaying());
    // The third line is the volume set by the repeated call; the load itself added none.
    EXPECT_EQ(Sounds("/Audio/Music").size(), 3u);
}

TEST_F(SoundManagerTest, AMissingSourceIsReportedAndSkipped) {
    Node* n = Off("Broken");
    auto* s = n->Add<SoundManager>();
    n->SetActive(true);
    s->PlayBGMusic(tune);
    s->PlaySfxLoop(tune, true);
    // One error per call: the missing music source does not keep the effects call from running and
    // reporting its own.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Errors()[0], "SoundManager on /Broken: musicSource is not set");
}

}  // namespace
}  // namespace zuno::test
