// The bathroom flow's own rules on the real scene, loaded in this process and driven frame by
// frame: where its steps are called directly, the faults the flow mends show plainly
// (a jingle list drawn whole, a flush that acts once, tasks that end once, a walk in that a
// toilet tap ends, a rubbing loop that stops with the room).
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/App.h"
#include "core/SoundManager.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

class BathroomFlowTest : public ::testing::Test {
protected:
    BathroomFlowTest() {
        app::Settings settings;
        settings.headless = true;
        settings.scene = RoomOf("bathroom").scene;
        settings.catalog = "http://127.0.0.1:9";
        settings.contentDir = ZUNO_CONTENT;
        app_ = std::make_unique<app::App>(settings);
        Engine& engine = app_->GetEngine();
        app::InstallHeadlessDevices(engine);
        engine.log.SetEcho(false);
        engine.trace.SetSink([this](const std::string& line) { trace_.push_back(Json::parse(line)); });
        app_->Start();
        Run(0.05);
        flow = engine.FindFirst<PersonnalHygieneManager>();
    }

    void Run(double seconds) {
        Engine& engine = app_->GetEngine();
        const double end = engine.time.unscaledTime + seconds - 1e-9;
        while (engine.time.unscaledTime < end) engine.Frame(1.0 / 60);
    }

    // The clips the effects source was told to play once, in order.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        for (const Json& e : trace_)
            if (e["ev"] == "sound" && e["kind"] == "oneshot") out.push_back(e["clip"]);
        return out;
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : OneShots()) n += c == clip ? 1 : 0;
        return n;
    }
    int Events(const std::string& ev) const {
        int n = 0;
        for (const Json& e : trace_) n += e["ev"] == ev ? 1 : 0;
        return n;
    }
    std::vector<std::string> Errors() { return app_->GetEngine().log.Errors(); }
    Node* Find(const std::string& path) { return app_->GetEngine().FindNode(path); }

    PersonnalHygieneManager* flow = nullptr;

private:
    std::unique_ptr<app::App> app_;
    std::vector<Json> trace_;
};

TEST_F(BathroomFlowTest, EveryJingleOfTheListMayBeDrawnAndAnEmptyListOnlyLogs) {
    ASSERT_NE(flow, nullptr);
    const std::size_t drops = flow->WaterDrops.size();
    ASSERT_GE(drops, 1u);
    // Each last drop dried ends the drying with one drawn jingle.
    for (int i = 0; i < 60; ++i) {
        flow->numWaterDrop = static_cast<int>(drops) - 1;
        flow->CleanedWater();
    }
    std::set<std::string> heard;
    for (const std::string& clip : OneShots()) heard.insert(clip);
    std::set<std::string> listed;
    for (const auto& clip : flow->completeSFX) listed.insert(clip->name);
    EXPECT_EQ(heard, listed);   // the last of the list too

    flow->completeSFX.clear();
    flow->numWaterDrop = static_cast<int>(drops) - 1;
    flow->CleanedWater();
    Run(2.2);   // 1 s, then the curtain change to the first brushing
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("completeSFX is empty"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(Find("/Panels/Phase2")->ActiveSelf());
}

TEST_F(BathroomFlowTest, TheFlushActsOncePerVisit) {
    Run(2.0);
    flow->ClickToilet();
    Run(6.5);
    ASSERT_TRUE(Find("/Panels/Flush")->ActiveSelf());
    flow->FlushToilet();
    Run(0.3);
    flow->FlushToilet();   // while the first flush runs
    Run(3.0);
    flow->FlushToilet();   // after it
    Run(3.5);
    EXPECT_EQ(Count("bathroom/flush"), 1);
    EXPECT_EQ(Events("vibrate"), 1);
    EXPECT_EQ(OneShots().size(), 3u);   // the giggle, the flush, one jingle
    EXPECT_TRUE(flow->goHandWashing);
    EXPECT_FALSE(Find("/Panels/Flush")->ActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BathroomFlowTest, EachTaskEndsOnceAndOnlyItsOwnPhaseCounts) {
    for (int i = 0; i < 13; ++i) flow->SoapBubbleOn();   // one report more than the rinse needs
    Run(3.2);
    EXPECT_EQ(Count("bathroom/water"), 1);
    EXPECT_EQ(flow->numBubbles, 13);
    EXPECT_TRUE(Find("/Panels/HandWashing/Towel")->ActiveSelf());

    for (int phase : {0, 1, 4, -2}) flow->CleanDirty(phase);
    EXPECT_EQ(flow->cleanDirty, 0);
    for (int i = 0; i < 5; ++i) flow->CleanDirty(2);
    Run(1.1);
    EXPECT_EQ(flow->cleanDirty, 0);   // back to 0 as the second brushing is started, once
    EXPECT_EQ(OneShots().size(), 4u);   // the giggle, the water, two jingles
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BathroomFlowTest, ATapOnTheToiletDuringTheWalkInEndsThatWalkFirst) {
    Run(1.2);   // the curtain is open, the walk in has 0.8 s to go
    flow->ClickToilet();
    Run(1.5);
    const Vec3 at = flow->Zuno->Position();
    EXPECT_FLOAT_EQ(at.x, flow->targetPos2.x);
    EXPECT_FLOAT_EQ(at.y, flow->targetPos2.y);
    EXPECT_EQ(Count("bathroom/giggle"), 0);   // he never arrived where the walk in ends
    EXPECT_TRUE(Find("/Zuno/Back")->ActiveSelf());
}

TEST_F(BathroomFlowTest, ARubbingLoopStillPlayingStopsWithTheRoom) {
    SoundManager* sound = SoundManager::instance.Get();
    ASSERT_NE(sound, nullptr);
    sound->PlaySfxLoop(flow->soapBubbles[0]->soapSFX, true);
    Run(0.1);
    ASSERT_TRUE(sound->sfxSource->IsPlaying());
    LoadScene("Main Menu");
    Run(0.1);
    EXPECT_FALSE(sound->sfxSource->IsPlaying());
}

}  // namespace
}  // namespace zuno::test
