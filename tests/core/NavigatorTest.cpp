// The navigator: every scene change closes the curtain once and loads what was asked last,
// bedtime's change is replaced by nothing, a closing slide that something else ends still
// leads on, and a scene that cannot be had opens the curtain again on the scene the child is
// in, with its music and the requester's own way back.
#include <gtest/gtest.h>

#include "core/Navigator.h"
#include "platform/tween/Tweens.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

class NavigatorTest : public ScreensFixture {
protected:
    NavigatorTest() {
        sound = AddAudioService();
        music = Clip("tune", 2.0);
        sound->PlayBGMusic(music);
        curtain = AddCurtain(canvas);
        // "Nowhere" cannot be had: the engine drops its load with one error line.
        engine->SetSceneSource([this](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
            if (name == "Nowhere") {
                error = "cannot load scene \"Nowhere\": no such scene file";
                return nullptr;
            }
            return std::make_unique<Scene>(name, engine.get());
        });
        Frames(1);
    }
    double CurtainX() const { return curtain->transitionImg->AnchoredPosition().x; }

    SoundManager* sound = nullptr;
    std::shared_ptr<AudioClip> music;
    Transition* curtain = nullptr;
};

TEST_F(NavigatorTest, ClosesTheCurtainThenLoadsTheSceneAskedForLast) {
    navigator->GoTo("Kitchen", 1.0f);
    RunFor(0.5);
    navigator->GoTo("Main Menu", 1.0f);   // a second request while the curtain closes
    navigator->GoTo("Main Menu", 1.0f);   // and the same one again: a second tap on back
    RunFor(0.45);
    EXPECT_TRUE(LoadedScenes().empty());  // the curtain has not closed yet
    RunFor(0.1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Main Menu"});
    Frames(1);
    EXPECT_FALSE(navigator->Busy());
}

TEST_F(NavigatorTest, BedtimeIsReplacedByNoLaterRequestUntilItsSceneIsIn) {
    navigator->GoTo("Dressing Room", 1.0f);
    RunFor(0.3);
    navigator->Overrule("Title", 1.5f);   // bedtime comes while the room goes home
    RunFor(0.3);
    navigator->GoTo("Main Menu", 1.0f);   // the room's own way home, after it
    RunFor(1.0);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Title"});
    Frames(1);
    navigator->GoTo("Main Menu", 0);      // once the title is in, requests count again
    Frames(2);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Title", "Main Menu"}));
}

TEST_F(NavigatorTest, StopsASlideStillRunningAndRefusesTheScenesOwnSlidesWhileItCloses) {
    bool opened = false;
    curtain->TransitionIn([&] { opened = true; }, 2.0f);   // the scene's curtain is still opening
    RunFor(0.5);
    navigator->GoTo("Main Menu", 1.0f);
    curtain->TransitionIn([&] { opened = true; }, 1.0f);   // a step of the room that comes late
    RunFor(0.5);
    EXPECT_GT(CurtainX(), Transition::kCovering);          // closing from the right, not opening
    RunFor(0.55);
    EXPECT_FALSE(opened);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Main Menu"});
}

TEST_F(NavigatorTest, AClosingSlideKilledBySomethingElseStillLeadsToTheScene) {
    navigator->GoTo("Main Menu", 1.0f);
    RunFor(0.4);
    Tweens::KillAll();                    // a room's end that kills every tween
    Frames(2);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Main Menu"});
}

TEST_F(NavigatorTest, ASceneThatCannotBeHadOpensTheCurtainAgainWithTheMusicAndTheRequestersWayBack) {
    sound->FadeOutBGM(1.0f);
    int stayed = 0;
    navigator->GoTo("Nowhere", 1.0f, [&] { ++stayed; });
    RunFor(1.1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "cannot load scene \"Nowhere\": no such scene file");
    EXPECT_TRUE(LoadedScenes().empty());
    EXPECT_FLOAT_EQ(sound->musicSource->Volume(), SoundManager::kMusicVolume);
    EXPECT_EQ(stayed, 0);                 // the child waits for the curtain to open first
    RunFor(1.05);
    EXPECT_FLOAT_EQ(CurtainX(), Transition::kOffLeft);
    EXPECT_FALSE(curtain->blocker->ActiveSelf());
    EXPECT_EQ(stayed, 1);
    EXPECT_FALSE(navigator->Busy());
    navigator->GoTo("Main Menu", 1.0f);   // and the next try goes
    RunFor(1.1);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Main Menu"});
}

}  // namespace
}  // namespace zuno::test
