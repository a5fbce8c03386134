// The kitchen's subtle rules on its real scene, booted headless as the runner boots it and
// driven frame by frame: content faults (one line naming the game and its node; the game goes
// on where it can, or does not open), leaving in the middle of an animation, the put-away
// sparkle on every drop, and the foam spots' distance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/App.h"
#include "platform/input/PointerQueue.h"
#include "platform/world/BoxCollider2D.h"
#include "rooms/kitchen/CerealGame.h"
#include "rooms/kitchen/CleaningGame.h"
#include "rooms/kitchen/CookingGameManager.h"
#include "rooms/kitchen/DragItemGame.h"
#include "rooms/kitchen/WashDishGameManager.h"
#include "rooms/kitchen/Washable.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60;
// Screen points (logical pixels, y up) of the scene's layout.
constexpr Vec2 kThing{1480, 340};       // the put-away game's thing at its starting place
constexpr Vec2 kOutline{660, 720};      // its outline on the shelf
constexpr Vec2 kPad{1380, 290};         // the sponge where each dish arrives
constexpr Vec2 kPlateTopSpot{760, 455}; // the plate's first foam spot at the washing place

// The kitchen scene with the hub's curtain open.
class Kitchen {
public:
    Kitchen() {
        app::Settings settings;
        settings.headless = true;
        settings.scene = RoomOf("kitchen").scene;
        settings.contentDir = ZUNO_CONTENT;
        app_ = std::make_unique<app::App>(settings);
        app::InstallHeadlessDevices(app_->GetEngine());
        Engine& e = app_->GetEngine();
        e.log.SetEcho(false);
        e.trace.SetSink([this](const std::string& line) { trace_.push_back(Json::parse(line)); });
        app_->Start();
        Run(1.1);
    }

    Engine& engine() { return app_->GetEngine(); }
    template <class T> T* Get(const std::string& path) {
        Node* n = engine().FindNode(path);
        return n ? n->Get<T>() : nullptr;
    }
    Node* At(const std::string& path) { return engine().FindNode(path); }
    CookingGameManager& Hub() { return *Get<CookingGameManager>("/Kitchen"); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine().Frame(kFrame);
    }
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Push(PointerEvent::Kind::Down, from);
        for (int i = 1; i <= steps; ++i) Push(PointerEvent::Kind::Move, from + (to - from) * (float(i) / steps));
        Push(PointerEvent::Kind::Up, to);
    }
    int Sounds(const std::string& clip) const {
        int n = 0;
        for (const Json& l : trace_)
            if (l["ev"] == "sound" && l["clip"] == clip) ++n;
        return n;
    }
    int ScrubSounds() const { return Sounds("kitchen/scrub1") + Sounds("kitchen/scrub2") + Sounds("kitchen/scrub3"); }
    std::vector<std::string> Errors() { return engine().log.Errors(); }

private:
    void Push(PointerEvent::Kind kind, Vec2 at) {
        engine().Service<PointerQueue>()->Push({kind, 0, at});
        engine().Frame(kFrame);
    }
    std::unique_ptr<app::App> app_;
    std::vector<Json> trace_;
};

TEST(KitchenRulesTest, AContentFaultIsOneLineNamingTheGameAndTheGameGoesOnOrDoesNotOpen) {
    struct Case {
        const char* name;
        std::function<void(Kitchen&)> play;      // breaks the content, plays to the fault
        const char* says;                        // the one error line, in part
        std::function<void(Kitchen&)> check;     // what goes on afterwards
    };
    const Case cases[] = {
        {"a cereal choice past the bowls",
         [](Kitchen& k) {
             k.Hub().StartCerealGame();
             k.Run(2.1);
             k.Get<CerealGame>("/Cereal")->OnBowlSelected(5);
             k.Run(0.1);
         },
         "CerealGame on /Cereal: choice 5 is past bowls",
         [](Kitchen& k) {
             EXPECT_EQ(k.Sounds("kitchen/touch"), 0);
             k.Get<CerealGame>("/Cereal")->OnBowlSelected(0);   // a real choice still works
             EXPECT_EQ(k.Sounds("kitchen/touch"), 1);
         }},
        {"fewer than five places to wash",
         [](Kitchen& k) {
             k.Get<WashDishGameManager>("/Washing")->washPositions.resize(4);
             k.Hub().StartWashingGame();
             k.Run(1.5);
         },
         "WashDishGameManager on /Washing: washPositions needs five places",
         [](Kitchen& k) {
             EXPECT_EQ(k.Sounds("click"), 0);
             EXPECT_TRUE(k.At("/Main")->ActiveSelf()) << "the kitchen stays as it is";
             EXPECT_FALSE(k.At("/Washing/Panel")->ActiveSelf());
         }},
        {"no things to put away",
         [](Kitchen& k) {
             k.Get<DragItemGame>("/DragItems")->dragableSOArray.clear();
             k.Hub().StartDragItemGame();
             k.Run(1.5);
         },
         "DragItemGame on /DragItems: dragableSOArray is empty",
         [](Kitchen& k) {
             EXPECT_EQ(k.Sounds("click"), 0);
             EXPECT_TRUE(k.At("/Main")->ActiveSelf());
         }},
        {"no scrub sounds",
         [](Kitchen& k) {
             k.Get<WashDishGameManager>("/Washing")->scubSound.clear();
             k.Hub().StartWashingGame();
             k.Run(3.7);
             k.Drag(kPad, kPlateTopSpot);
             k.Run(0.1);
         },
         "WashDishGameManager on /Washing: scubSound is empty",
         [](Kitchen& k) {
             EXPECT_EQ(k.ScrubSounds(), 0);
             EXPECT_GT(k.Get<Washable>("/Washing/Panel/Plate")->totalCleanStats, 0) << "the foam still shows";
         }},
        {"a pad with no dish",
         [](Kitchen& k) {
             k.Hub().StartWashingGame();
             k.Run(2.2);   // the curtain is open, the plate still on its way: the pad has none
             Image* pad = k.Get<Image>("/Washing/Panel/UI/Pad");
             pad->SetCatchesInput(true);
             pad->GetNode().SetPosition({4.2f, -2.5f, pad->GetNode().Position().z});
             k.Drag(kPad, kPlateTopSpot);   // ten moves, one line
         },
         "DishWashingPad on /Washing/Panel/UI/Pad: the pad has no dish",
         [](Kitchen& k) { EXPECT_EQ(k.ScrubSounds(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kitchen k;
        c.play(k);
        const auto errors = k.Errors();
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        c.check(k);
    }
}

TEST(KitchenRulesTest, TapTargetsAreOffFromTheTapUntilTheCurtainHasOpenedOverTheMainViewAgain) {
    Kitchen k;
    auto targetsOn = [&] {
        int on = 0;
        for (const auto& c : k.Hub().clickables) on += c->GetNode().Get<BoxCollider2D>()->enabled ? 1 : 0;
        return on;
    };
    ASSERT_EQ(targetsOn(), 4);
    k.Hub().StartCleanGame();
    EXPECT_EQ(targetsOn(), 0) << "all off at once";
    k.Run(1.05);
    EXPECT_FALSE(k.At("/Main")->ActiveSelf()) << "the game is open behind the curtain";
    k.Run(1.0);
    k.Get<CleaningGame>("/Cleaning")->LeaveGame();
    k.Run(1.05);   // the curtain has closed: the main view is back under it
    EXPECT_TRUE(k.At("/Main")->ActiveSelf());
    EXPECT_EQ(targetsOn(), 0);
    k.Run(1.0);    // and has opened
    EXPECT_EQ(targetsOn(), 4);
}

TEST(KitchenRulesTest, LeavingTheCerealGameMidFlightEndsTheFlightAndNothingOfItComesLater) {
    Kitchen k;
    k.Hub().StartCerealGame();
    k.Run(2.1);
    CerealGame& cereal = *k.Get<CerealGame>("/Cereal");
    cereal.OnBowlSelected(1);
    k.Run(0.6);   // the bowl is in the air
    cereal.LeaveGame();
    const Vec3 stopped = cereal.bowls[1]->GetNode().Position();
    k.Run(4.0);   // the flight would have landed and the milk boxes come
    EXPECT_EQ(cereal.bowls[1]->GetNode().Position().x, stopped.x);
    EXPECT_FALSE(cereal.isBusy);
    for (const auto& box : cereal.milkBoxImgs) EXPECT_FALSE(box->GetNode().ActiveSelf());
    EXPECT_FALSE(cereal.realBowl->GetNode().ActiveSelf());
    EXPECT_FALSE(k.At("/Effects/Stars")->ActiveSelf()) << "no star burst after leaving";
    EXPECT_FALSE(cereal.game->ActiveSelf());
    EXPECT_TRUE(k.At("/Main")->ActiveSelf());
    EXPECT_TRUE(k.Errors().empty()) << k.Errors()[0];
}

TEST(KitchenRulesTest, ThePutAwaySparklePlaysOnEveryDropAlsoWhenItStaysSwitchedOn) {
    Kitchen k;
    ParticleEffect& sparkle = *k.Get<ParticleEffect>("/DragItems/UI/Panel/Sparkle");
    sparkle.disableWhenFinished = false;   // content that leaves the effect's node on
    k.Hub().StartDragItemGame();
    k.Run(2.1);
    k.Drag(kThing, kOutline);
    k.Run(1.2);   // the sparkle is over, its node still on; the next thing is shown
    ASSERT_TRUE(sparkle.GetNode().ActiveSelf());
    ASSERT_FALSE(sparkle.IsAlive());
    k.Drag(kThing, kOutline);
    EXPECT_TRUE(sparkle.IsAlive()) << "the second drop plays it again";
    EXPECT_EQ(k.Sounds("kitchen/drop"), 2);
}

TEST(KitchenRulesTest, AFoamSpotShowsOnlyWhenThePadIsStrictlyWithinTwoUnitsAndOnlyOnce) {
    Kitchen k;
    k.At("/Washing/Panel")->SetActive(true);   // a spot counts as shown while it is active in the hierarchy
    Washable& plate = *k.Get<Washable>("/Washing/Panel/Plate");
    plate.Setup(nullptr);
    const Vec2 spot = plate.cookingWashBubbles[0]->Position().xy();
    // Only spot 0 lies within reach of these points: the others are over 2 units away.
    plate.WashingPadMove(spot + Vec2{0, 2.0f});
    EXPECT_EQ(plate.totalCleanStats, 0) << "at exactly 2 units nothing shows";
    plate.WashingPadMove(spot + Vec2{0, 1.99f});
    EXPECT_EQ(plate.totalCleanStats, 1);
    EXPECT_TRUE(plate.cookingWashBubbles[0]->ActiveSelf());
    plate.WashingPadMove(spot);
    EXPECT_EQ(plate.totalCleanStats, 1) << "a spot shown is never counted again";
}

}  // namespace
}  // namespace zuno::test
