#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/TweenSystem.h"
#include "platform/ui/UIRect.h"
#include "platform/world/Camera.h"
#include "tests/title/TitleFixture.h"

namespace zuno::test {
namespace {

class IntroScreenTest : public TitleFixture {
protected:
    // Serves a catalogue of n games whose icons arrive `iconFrames` frames after being asked for.
    void Serve(int n, int iconFrames = 1) {
        http->Answer(std::string(kBase) + "/game", FakeAnswer::Ok(CatalogJson(n)));
        for (int i = 0; i < n; ++i) {
            FakeAnswer icon = FakeAnswer::Ok(IconPng(i));
            icon.frames = iconFrames;
            http->Answer(std::string(kBase) + kIconPath + IconName(i), icon);
        }
    }
    UIRect& Rect(Node* n) { return *n->Get<UIRect>(); }
    float RotationZ(Node* n) { return n->Euler().z > 180 ? n->Euler().z - 360 : n->Euler().z; }
};

TEST_F(IntroScreenTest, PacesTheAppAndPlaysTheTitleMusicWhenItStarts) {
    Serve(0);
    Start();   // created now
    EXPECT_EQ(engine->time.vSyncCount, 0);
    EXPECT_EQ(engine->time.targetFrameRate, 60);
    Frames(1);
    EXPECT_EQ(Sounds("/Audio/Music"), (std::vector<std::string>{"volume 0.5", "play title-music 0.5"}));
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The opening's timings: each part switches on and reaches its scene value at its moment,
// checked a frame or two either side (sequences and new tweens each start a frame late).
TEST_F(IntroScreenTest, TheOpeningBuildsTheTitleUpOnItsTimings) {
    Serve(0);
    Start();
    Frames(1);
    for (Node* hidden : {title, play, holder, zuno}) EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
    EXPECT_EQ(bg->LocalScale(), (Vec3{8, 8, 0}));   // the from-value at once

    RunUntil(0.98);
    EXPECT_FALSE(zuno->ActiveSelf());
    EXPECT_GT(bg->LocalScale().x, 1.0f);
    RunUntil(1.05);
    ASSERT_TRUE(zuno->ActiveSelf());
    EXPECT_GT(zuno->Position().x, 9.0f);            // coming back from x 10

    RunUntil(1.98);
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_GT(zuno->Position().x, kZunoX);
    RunUntil(2.05);
    EXPECT_EQ(bg->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(zuno->Position().x, kZunoX);
    ASSERT_TRUE(title->ActiveSelf());
    EXPECT_FLOAT_EQ(Rect(title).AnchoredX(), 0);
    EXPECT_GT(Rect(title).AnchoredY(), 700);        // dropping from y 800

    // The drop and the tilt take 0.8 s; then the swing back overshoots upright.
    float mostTilt = 0, leastTilt = 0;
    while (engine->time.unscaledTime < 3.45) {
        Frames(1);
        mostTilt = std::max(mostTilt, RotationZ(title));
        leastTilt = std::min(leastTilt, RotationZ(title));
        if (engine->time.unscaledTime > 2.9) {
            EXPECT_FLOAT_EQ(Rect(title).AnchoredY(), 245);
        }
        const bool listShown = holder->ActiveSelf();
        EXPECT_EQ(listShown, engine->time.unscaledTime > 2.505) << engine->time.unscaledTime;
        EXPECT_EQ(play->ActiveSelf(), listShown);
    }
    EXPECT_NEAR(mostTilt, 15, 0.01);
    EXPECT_LT(leastTilt, -0.5f);
    EXPECT_FLOAT_EQ(RotationZ(title), 0);

    // The list slides in from x -200 and the Play button grows from nothing until 3.5 s.
    EXPECT_LT(Rect(holder).AnchoredX(), kHolderX + 60);
    EXPECT_LT(play->LocalScale().x, 1.0f);
    RunUntil(3.56);
    EXPECT_FLOAT_EQ(Rect(holder).AnchoredX(), kHolderX);

    // Then the button pulses to 0.9 and back, once a second each way, while the screen is
    // touched now and then (the scenario test has it resting and coming back).
    RunUntil(4.52);
    EXPECT_NEAR(play->LocalScale().x, 0.9f, 0.005f);
    EXPECT_NEAR(play->LocalScale().z, 0.0f, 0.05f);
    RunUntil(5.52);
    EXPECT_NEAR(play->LocalScale().x, 1.0f, 0.005f);
    RunUntil(8.52);
    EXPECT_NEAR(play->LocalScale().x, 0.9f, 0.005f);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(IntroScreenTest, SwitchedOffItKillsEveryRunningTween) {
    Serve(0);
    Start();
    RunUntil(4);
    intro->OnPlayBtn();   // a music fade and a curtain slide join the pulse
    RunUntil(5);
    TweenSystem& tweens = *engine->Service<TweenSystem>();
    ASSERT_GE(tweens.Count(), 3);
    const float volume = sound->musicSource->Volume();
    const Vec3 scale = play->LocalScale();

    introNode->SetActive(false);
    EXPECT_EQ(tweens.Count(), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(sound->musicSource->Volume(), volume);
    EXPECT_EQ(play->LocalScale(), scale);
    // The navigator does not wait on the killed slide: the child still goes to the house
    // (which replaces the title and its nodes).
    RunUntil(8);
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Main Menu"});
}

TEST_F(IntroScreenTest, PlayFadesTheMusicAndLoadsTheHouseAfterThreeSecondsEvenWhileIconsDownload) {
    Serve(5, /*iconFrames*/ 90);   // icon k is asked for at about 1.5 k seconds
    Start();
    RunUntil(1);
    intro->OnPlayBtn();
    RunUntil(2.5);
    EXPECT_GT(sound->musicSource->Volume(), 0.0f);
    EXPECT_LT(sound->musicSource->Volume(), 0.5f);
    RunUntil(3.98);
    EXPECT_TRUE(LoadedScenes().empty());
    RunUntil(4.1);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Main Menu"}));

    // The scene went with icon 2 still on its way: no later download, no binding.
    const std::size_t asked = http->Requested().size();
    EXPECT_EQ(asked, 4u);   // the catalogue and icons 0 to 2
    RunUntil(10);
    EXPECT_EQ(http->Requested().size(), asked);
    EXPECT_EQ(HttpUrls().size(), 3u);   // the catalogue and icons 0 and 1 finished; icon 2 was dropped
    EXPECT_EQ(http->InFlight(), 0);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(IntroScreenTest, TappingSlotTwoLogsTwoAndOpensItsStorePageOnTheTitleScreen) {
    Serve(4);
    Start();
    RunUntil(4);
    engine->log.Clear();
    const Vec3 at = Camera::Main(*engine)->WorldToScreen(slots[2]->Get<UIRect>()->WorldCentre());
    Tap({at.x, at.y});
    EXPECT_EQ(engine->log.Lines(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{StoreUrl(2)}));
    RunUntil(6);
    EXPECT_TRUE(LoadedScenes().empty());
    EXPECT_TRUE(introNode->ActiveSelf());
}

TEST_F(IntroScreenTest, MissingSceneReferencesGiveErrorLinesAndTheRestStillRuns) {
    Serve(2);
    intro->title = nullptr;
    intro->gameIcons[1] = nullptr;
    Start();
    RunUntil(4);
    EXPECT_TRUE(zuno->ActiveSelf());
    EXPECT_TRUE(play->ActiveSelf());
    EXPECT_EQ(slots[0]->Child(0)->Get<Image>()->sprite, intro->allGames[0].icon);
    EXPECT_EQ(slots[1]->Child(0)->Get<Image>()->sprite, sceneArt);
    const auto errors = Errors();
    EXPECT_FALSE(errors.empty());
    for (const std::string& e : errors) EXPECT_EQ(e.rfind("IntroScreen on /Intro: ", 0), 0u) << e;
    EXPECT_TRUE(ErrorLines().empty());   // none of them is a catalogue failure
}

}  // namespace
}  // namespace zuno::test
