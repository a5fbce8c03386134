// The room kit's rubbing piece, built in code: spots on world nodes, a tool told whether it
// moves and where it is, and a spot set that writes down every step it takes. Frames of
// 0.125 s keep the contact time exact, so each boundary is tested as a pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/RubbingSpots.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

constexpr double kStep = 0.125;   // seconds: a frame of exact contact time

class Tool : public Component, public RubbingTool {
public:
    bool moving = false;
    Vec2 place;
    bool Moving() const override { return moving; }
    Vec2 Place() const override { return place; }
};

// Writes "rub i" / "idle i" for each frame's Rubbing step, "clean i" when a spot is clean,
// "spot i" and "all" for the signals. With finishLater, a clean spot's effect runs until
// Finish(i).
class Spots : public RubbingSpots {
public:
    const RubbingTool* tool = nullptr;
    bool finishLater = false;
    std::vector<std::string> steps;

    const RubbingTool* Tool() const override { return tool; }
    void Set(std::vector<Spot> spots) { SetSpots(std::move(spots)); }
    void Finish(int i) { Finished(i); }
    // The steps since the last call.
    std::vector<std::string> Take() { return std::exchange(steps, {}); }

protected:
    void Rubbing(int i, bool on) override { steps.push_back((on ? "rub " : "idle ") + std::to_string(i)); }
    void Cleaned(int i) override {
        steps.push_back("clean " + std::to_string(i));
        if (!finishLater) Finished(i);
    }
};

class RubbingSpotsTest : public CoreFixture {
protected:
    RubbingSpotsTest() {
        Node* t = Off("Tool");
        tool = t->Add<Tool>();
        t->SetActive(true);
        Node* s = Off("Spots");
        spots = s->Add<Spots>();
        spots->tool = tool;
        spots->spotCleaned.Connect(*spots, [](Spots& me, int i) { me.steps.push_back("spot " + std::to_string(i)); });
        spots->allClean.Connect(*spots, [](Spots& me) { me.steps.push_back("all"); });
        s->SetActive(true);
    }
    Node* At(Vec2 p) {
        Node* n = Off("Spot");
        n->SetPosition({p.x, p.y, 0});
        return n;
    }
    // The tool moving at `p` for `frames` frames of kStep.
    void Rub(Vec2 p, int frames = 1) {
        tool->moving = true;
        tool->place = p;
        Frames(frames, kStep);
    }

    Tool* tool = nullptr;
    Spots* spots = nullptr;
};

TEST_F(RubbingSpotsTest, ASpotIsCleanOnceItHasHadItsSecondsOfContactWhichNeedNotBeContinuous) {
    struct Case { float seconds; int notYet; };   // clean in the frame after `notYet` frames of contact
    const Case cases[] = {{0.0f, 0}, {0.125f, 0}, {0.5f, 3}, {1.0f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        spots->Set({{At({0, 0}), 1, c.seconds}});
        spots->Take();
        Rub({0.5f, 0}, c.notYet);
        EXPECT_FALSE(spots->IsClean(0));
        Rub({5, 0}, 2);   // away: the contact so far is kept
        spots->Take();
        Rub({0.5f, 0});
        EXPECT_TRUE(spots->IsClean(0));
        EXPECT_EQ(spots->Take(), (std::vector<std::string>{"rub 0", "clean 0", "spot 0", "all"}));
        Rub({0.5f, 0}, 2);   // cleaned once: only idle from now on
        EXPECT_EQ(spots->Take(), (std::vector<std::string>{"idle 0", "idle 0"}));
    }
}

TEST_F(RubbingSpotsTest, OnlyAMovingToolStrictlyWithinReachRubs) {
    struct Case { Vec2 tool; bool moving; bool rubs; };
    const Case cases[] = {
        {{0, 1.99f}, true, true},   {{0, 2.0f}, true, false},   // the kitchen's 2 units
        {{-1.99f, 0}, true, true},  {{2.0f, 0}, true, false},
        {{0, 0}, false, false},                                 // held still over the spot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool.x << "," << c.tool.y << (c.moving ? " moving" : " still"));
        spots->Set({{At({3, -2}), 2, 0}});
        spots->Take();
        tool->moving = c.moving;
        tool->place = Vec2{3, -2} + c.tool;
        Frames(1, kStep);
        EXPECT_EQ(spots->IsClean(0), c.rubs);
        EXPECT_EQ(spots->Take().front(), c.rubs ? "rub 0" : "idle 0");
    }
}

// The bathroom's way: every spot says in every frame whether it is rubbed (its loop sound),
// a clean one too; a spot whose effect takes time reports when the effect is over; a set
// without a tool says nothing; a held set does nothing at all.
TEST_F(RubbingSpotsTest, EverySpotWithAToolIsHeardEachFrameAndReportsWhenItsEffectIsOver) {
    spots->finishLater = true;
    spots->Set({{At({0, 0}), 1, 0}, {At({4, 0}), 1, 0}});
    Rub({0, 0.5f});
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"rub 0", "clean 0", "idle 1"}));
    Rub({0, 0.5f});
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"idle 0", "idle 1"}));
    spots->Finish(0);
    spots->Finish(0);   // once
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"spot 0"}));
    EXPECT_FALSE(spots->AllClean());

    spots->Hold(true);
    Rub({4, 0}, 3);
    EXPECT_TRUE(spots->Take().empty());
    EXPECT_FALSE(spots->IsClean(1));
    spots->Hold(false);
    spots->tool = nullptr;
    Frames(2, kStep);
    EXPECT_TRUE(spots->Take().empty());   // no tool: no step, no sound

    spots->tool = tool;
    Rub({4, 0});
    spots->Finish(1);
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"idle 0", "rub 1", "clean 1", "spot 1", "all"}));
}

// The kitchen's way: one frame of the moving pad can clean several spots, each reported in
// order, and the last one ends the set once; SetSpots starts every spot afresh.
TEST_F(RubbingSpotsTest, SeveralSpotsCleanedInOneFrameAreEachReportedAndTheSetEndsOnce) {
    spots->Set({{At({-1, 0}), 2, 0}, {At({1, 0}), 2, 0}, {At({6, 0}), 2, 0}});
    Rub({0, 0});
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"rub 0", "clean 0", "spot 0", "rub 1", "clean 1", "spot 1", "idle 2"}));
    Rub({6, 1}, 2);
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"idle 0", "idle 1", "rub 2", "clean 2", "spot 2", "all",
                                                       "idle 0", "idle 1", "idle 2"}));
    EXPECT_TRUE(spots->AllClean());
    EXPECT_EQ(spots->SpotPlace(2), (Vec2{6, 0}));

    spots->Set({{At({-1, 0}), 2, 0}});
    EXPECT_FALSE(spots->IsClean(0));
    EXPECT_FALSE(spots->AllClean());
}

// Tap rubbing's entry: a touch gives a spot contact without any move of the tool, and
// without a tool at all, with the same steps as rubbing.
TEST_F(RubbingSpotsTest, ATouchGivesASpotItsContactWithTheSameStepsAsRubbing) {
    spots->tool = nullptr;
    spots->Set({{At({0, 0}), 1, 0.5f}, {At({5, 0}), 1, 0}});
    spots->Touch(0, 0.25f);
    spots->Touch(7, 1.0f);   // no such spot: nothing
    Frames(4, kStep);
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"rub 0", "rub 0"}));
    EXPECT_FALSE(spots->IsClean(0));
    spots->Touch(0, 0.25f);
    Frames(2, kStep);
    EXPECT_TRUE(spots->IsClean(0));
    EXPECT_EQ(spots->Take(), (std::vector<std::string>{"rub 0", "rub 0", "clean 0", "spot 0"}));
}

TEST_F(RubbingSpotsTest, ASpotWithoutANodeIsOneErrorLineAndTheOthersStillClean) {
    spots->Set({{nullptr, 1, 0}, {At({0, 0}), 1, 0}});
    Rub({0, 0}, 3);
    EXPECT_TRUE(spots->IsClean(1));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("spot 0 has no node"), std::string::npos) << Errors()[0];
}

}  // namespace
}  // namespace zuno::test
