// The idle reminder's timing on a scene built in code: one source that answers a tap (or
// nothing), a curtain, the reminder with its hand. The first reminder 6 s after the stage
// takes input, then every 10 s; a touch stops the hand and counts afresh; a child who only
// touches is shown the way after 15 s without progress; progress counts afresh; nothing
// shows or counts under the curtain; a cue shows once per stage with no trace line.
#include <optional>

#include <gtest/gtest.h>

#include "kit/HintReminder.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

class Source : public Component, public HintSource {
public:
    std::optional<Hint> answer;
    std::optional<Hint> NextHint(int) const override { return answer; }
};

class HintReminderTest : public ScreensFixture {
protected:
    HintReminderTest() {
        curtain = AddCurtain(canvas);
        target = AddImage(canvas, "Target", {300, 200}, {200, 200});
        Node* hands = AddCanvas("Hints");
        hand = AddImage(hands, "Hand", {0, 0}, {170, 210});
        Node* n = Off("Reminder");
        n->Add<HintReminder>()->hand = hand->Get<UIRect>();
        n->SetActive(true);
        Node* s = Off("Source");
        source = s->Add<Source>();
        s->SetActive(true);
        Frames(1);
    }
    // The source answers from now on (nothing counts before the first answer).
    void Answer(int done = 0, bool cue = false, int stage = 0) {
        Hint h;
        h.target = target;
        h.stage = stage;
        h.done = done;
        h.cue = cue;
        source->answer = h;
    }
    std::size_t Hints() const { return Events("hint").size(); }
    bool HandShown() const { return hand->ActiveInHierarchy(); }
    const Vec2 away{1700, 900};   // a touch that lands on nothing

    Transition* curtain = nullptr;
    Node* target = nullptr;
    Node* hand = nullptr;
    Source* source = nullptr;
};

TEST_F(HintReminderTest, ShowsAfterSixIdleSecondsThenEveryTenUntilTheFirstTouch) {
    RunFor(20);
    EXPECT_EQ(Hints(), 0u);   // no stage answers: nothing counts
    Answer();
    Frames(359);
    EXPECT_EQ(Hints(), 0u);
    EXPECT_FALSE(HandShown());
    Frames(1);                // the 360th frame of the stage: 6 s
    ASSERT_EQ(Hints(), 1u);
    const nlohmann::json h = Events("hint")[0];
    EXPECT_EQ(h["target"], target->Path());
    EXPECT_EQ(h["gesture"], "tap");
    EXPECT_EQ(h["scene"], scene->Name());
    EXPECT_TRUE(HandShown());
    Frames(599);
    EXPECT_EQ(Hints(), 1u);
    Frames(1);                // 10 s after the first
    EXPECT_EQ(Hints(), 2u);

    Frames(30);
    EXPECT_TRUE(HandShown());
    Press(away);              // the first touch stops the hand at once
    EXPECT_FALSE(HandShown());
    const double pressed = engine->time.unscaledTime;
    Release(away);
    RunFor(5.9);
    EXPECT_EQ(Hints(), 2u);   // counted afresh from the touch
    RunFor(0.15);
    ASSERT_EQ(Hints(), 3u);
    EXPECT_NEAR(Events("hint")[2]["t"].get<double>() - pressed, 6.0, 1.5 / 60);
}

TEST_F(HintReminderTest, TouchesWithoutProgressGetOneAfterFifteenSecondsAndProgressCountsAfresh) {
    Answer();
    for (int i = 0; i < 7; ++i) {   // a tap every 2 s, none of which gets anywhere: 14 s
        Tap(away);
        RunFor(2 - 2.0 / 60);
    }
    EXPECT_EQ(Hints(), 0u);
    Tap(away);
    RunFor(1.1);                    // 15 s without progress
    EXPECT_EQ(Hints(), 1u);

    Answer(/*done*/ 1);             // progress: counted afresh
    RunFor(5.9);
    EXPECT_EQ(Hints(), 1u);
    RunFor(0.15);
    EXPECT_EQ(Hints(), 2u);
}

TEST_F(HintReminderTest, NothingShowsOrCountsUnderTheCurtain) {
    Answer();
    curtain->blocker->SetActive(true);   // covered, or sliding
    RunFor(30);
    EXPECT_EQ(Hints(), 0u);
    RunFor(3);
    curtain->blocker->SetActive(false);  // open: the stage takes input from now on
    RunFor(5.9);
    EXPECT_EQ(Hints(), 0u);
    RunFor(0.15);
    EXPECT_EQ(Hints(), 1u);
    RunFor(1);
    EXPECT_TRUE(HandShown());
    curtain->blocker->SetActive(true);   // the curtain comes while the hand shows: it goes
    Frames(1);
    EXPECT_FALSE(HandShown());
}

TEST_F(HintReminderTest, ACueShowsTheGestureOnceAStageWithoutATraceLine) {
    Answer(0, /*cue*/ true);
    RunFor(0.45);
    EXPECT_FALSE(HandShown());
    RunFor(0.1);
    EXPECT_TRUE(HandShown());            // half a second after the stage first answers
    RunFor(HintReminder::GestureSeconds(Gesture::Tap));
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Hints(), 0u);

    source->answer.reset();              // the stage goes (a close-up changes) and comes back
    Frames(2);
    Answer(0, /*cue*/ true);
    RunFor(1);
    EXPECT_FALSE(HandShown());           // its cue has shown in this visit
    RunFor(5.1);
    EXPECT_EQ(Hints(), 1u);              // the reminder comes as everywhere
}

}  // namespace
}  // namespace zuno::test
