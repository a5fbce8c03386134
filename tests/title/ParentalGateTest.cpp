// The parental gate on a small scene built in code (the right answer opens after three taps;
// a wrong one locks the gate for longer each time, a locked gate shows its lock and asks
// nothing, and an hour of random taps never opens it; with the gate off nothing is asked) and
// on the real title scene through the game (a store page opens only after the right answer).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "core/GateLock.h"
#include "core/GrownUpSettings.h"
#include "platform/ui/Label.h"
#include "app/common/Targets.h"
#include "platform/input/PointerQueue.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/services/RecordingUrlOpener.h"
#include "tests/support/GameRun.h"
#include "tests/support/SceneRun.h"
#include "title/GrownUpsCorner.h"
#include "tests/support/ScreensFixture.h"
#include "title/ParentalGate.h"

namespace zuno::test {
namespace {

class ParentalGateTest : public ScreensFixture {
protected:
    ParentalGateTest() {
        GrownUpChoices on;
        on.gate = true;
        settings = &InstallGrownUpSettings(*engine, on);
        lock = GateLock::Of(*engine);
        Node* node = Off("Gate");
        panel = AddImage(canvas, "Panel", {0, 0}, {1920, 1080});
        card = AddImage(panel, "Card", {0, 0}, {1300, 820});
        question = card->AddChild("Question");
        lockNode = card->AddChild("Lock");
        gate = node->Add<ParentalGate>();
        gate->panel = panel;
        gate->card = card;
        gate->question = question;
        gate->lock = lockNode;
        gate->lockTime = lockNode->AddChild("Time")->Add<Image>();
        gate->firstNumber = AddLabel("First");
        gate->secondNumber = AddLabel("Second");
        gate->answerDigits = {AddLabel("Answer0"), AddLabel("Answer1"), AddLabel("Answer2")};
        node->SetActive(true);
    }
    Label* AddLabel(const std::string& name) { return question->AddChild(name)->Add<Label>(); }
    // Types a three-digit number, one key at a time.
    void Type(int number) {
        for (char d : std::to_string(number)) gate->OnDigit(d - '0');
    }
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& e : Events("gate")) out.push_back(e["action"].get<std::string>());
        return out;
    }
    // A wrong answer and its shake: the gate is locked and shows the lock.
    void AnswerWrong() {
        Type(gate->a * gate->b == 999 ? 998 : 999);
        RunFor(ParentalGate::kShakeSeconds + 0.05);
    }

    GrownUpSettings* settings = nullptr;
    GateLock* lock = nullptr;
    Node* panel = nullptr;
    Node* card = nullptr;
    Node* question = nullptr;
    Node* lockNode = nullptr;
    ParentalGate* gate = nullptr;
};

TEST_F(ParentalGateTest, ARightAnswerTakesThreeTapsAndOpensAndEveryOtherWayOutClosesNothingOpen) {
    struct Case {
        const char* name;
        int (*answer)(int product);   // what is typed; -1: the back button after two digits
        bool opens;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"the product", [](int p) { return p; }, true, {"ask", "right"}},
        {"the last digit wrong", [](int p) { return p / 10 * 10 + (p % 10 + 1) % 10; }, false, {"ask", "wrong", "locked", "back"}},
        {"the back button", [](int) { return -1; }, false, {"ask", "back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        lock->Forget();
        int opened = 0;
        gate->Ask("store", [&opened] { ++opened; });
        ASSERT_TRUE(panel->ActiveInHierarchy());
        const auto ask = Events("gate");
        ASSERT_EQ(ask.size(), 1u);
        EXPECT_EQ(ask[0]["for"], "store");
        EXPECT_EQ(ask[0]["question"], std::to_string(gate->a) + "x" + std::to_string(gate->b));
        EXPECT_EQ(gate->firstNumber->Text(), std::to_string(gate->a));

        const int product = gate->a * gate->b;
        const int typed = c.answer(product);
        // Two digits of it decide nothing yet: the third does.
        const std::string digits = std::to_string(typed < 0 ? product : typed);
        gate->OnDigit(digits[0] - '0');
        gate->OnDigit(digits[1] - '0');
        EXPECT_EQ(gate->answerDigits[1]->Text(), digits.substr(1, 1));
        EXPECT_TRUE(gate->isOpen);
        if (typed < 0) {
            gate->OnBack();
        } else {
            gate->OnDigit(digits[2] - '0');
        }
        if (!c.opens && typed >= 0) {
            // The card shakes no, keys wait; then the lock shows instead of the question and pad.
            EXPECT_TRUE(panel->ActiveInHierarchy());
            gate->OnDigit(1);
            EXPECT_EQ(gate->typed.size(), 3u);
            RunFor(ParentalGate::kShakeSeconds + 0.1);
            EXPECT_TRUE(gate->isLocked);
            EXPECT_FALSE(question->ActiveInHierarchy());
            EXPECT_TRUE(lockNode->ActiveInHierarchy());
            gate->OnBack();   // the way out at every step
        }
        EXPECT_FALSE(panel->ActiveInHierarchy());
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_EQ(Actions(), c.actions);
        EXPECT_EQ(card->LocalScale().x, 1);
    }
}

TEST_F(ParentalGateTest, EachWrongAnswerInARowLocksLongerAndALockedGateShowsItsLockAndAsksNothing) {
    const double lengths[] = {15, 30, 60, 120, 240, 480, 600, 600};
    for (double length : lengths) {
        SCOPED_TRACE(length);
        trace.clear();
        gate->Ask("corner", {});
        AnswerWrong();
        const auto locked = Events("gate");
        ASSERT_EQ(locked.size(), 3u);   // ask, wrong, locked
        EXPECT_EQ(locked[2]["action"], "locked");
        EXPECT_EQ(locked[2]["seconds"], length);
        EXPECT_NEAR(gate->lockTime->fillAmount, 1.0f - (ParentalGate::kShakeSeconds + 0.05f) / length, 0.02 / length);
        gate->OnBack();

        // Asked again while locked: the lock with the seconds left, no question; keys do nothing.
        RunFor(length - 1.0);
        trace.clear();
        gate->Ask("store", {});
        const auto again = Events("gate");
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0]["action"], "locked");
        EXPECT_NEAR(again[0]["seconds"].get<double>(), 1.0 - ParentalGate::kShakeSeconds - 0.05, 0.02);
        EXPECT_TRUE(gate->isLocked);
        EXPECT_FALSE(question->ActiveInHierarchy());
        gate->OnDigit(1);
        EXPECT_TRUE(gate->typed.empty());
        // The lock runs out while it is shown: the question comes, for what was asked last.
        RunFor(0.4);
        EXPECT_TRUE(gate->isLocked);
        RunFor(0.3);
        EXPECT_FALSE(gate->isLocked);
        EXPECT_TRUE(question->ActiveInHierarchy());
        const auto after = Events("gate");
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[1]["action"], "unlocked");
        EXPECT_EQ(after[1]["for"], "store");
        EXPECT_EQ(after[2]["action"], "ask");
        gate->OnBack();
    }
    // A right answer forgets the wrong ones: the next wrong one locks for 15 s again.
    gate->Ask("store", {});
    Type(gate->a * gate->b);
    EXPECT_EQ(lock->Misses(), 0);
    gate->Ask("store", {});
    AnswerWrong();
    EXPECT_EQ(lock->Length(), GateLock::kFirstSeconds);
}

TEST_F(ParentalGateTest, WithTheGateOffWhatIsAskedForOpensAtOnce) {
    GrownUpChoices off = settings->Choices();
    off.gate = false;
    settings->Change(off, false);
    int opened = 0;
    gate->Ask("corner", [&opened] { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_TRUE(Events("gate").empty());
}

TEST_F(ParentalGateTest, AnswersHaveThreeDigitsThatAreNotAllOneKeySoRandomTapsAreRightOnceInAThousand) {
    std::set<int> products;
    for (int i = 0; i < 500; ++i) {
        gate->Ask("store", {});
        const int p = gate->a * gate->b;
        EXPECT_GE(gate->a, 10);
        EXPECT_LE(gate->b, 9);
        EXPECT_GE(p, 100);   // three taps, of 1000 equally likely answers for random keys
        EXPECT_LE(p, 999);
        EXPECT_NE(p % 111, 0) << p;   // never one key tapped three times
        products.insert(p);
        gate->OnBack();
    }
    EXPECT_EQ(ParentalGate::kDigits, 3);
    EXPECT_GT(products.size(), 40u);   // no answer to learn by heart
}

TEST_F(ParentalGateTest, AnHourOfRandomTapsFasterThanAChildNeverOpensTheGate) {
    // Ten taps a second, each on one of the pad's keys, the back button or what asks the gate
    // (a store icon, the corner's cog), for an hour of game time.
    std::mt19937 random(2024);
    int opened = 0, tries = 0;
    double longest = 0;
    for (int tap = 0; tap < 36000; ++tap) {
        const int key = static_cast<int>(random() % 12);
        if (key < 10) gate->OnDigit(key);
        else if (key == 10) gate->OnBack();
        else gate->Ask("store", [&opened] { ++opened; });
        if (gate->isBusy && gate->typed.size() == 3 && lock->Locked() && lock->SecondsLeft() == lock->Length()) ++tries;
        longest = std::max(longest, lock->Length());
        RunFor(0.1, 0.1);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Events("gate").size() > 100, true);
    // The lock soon holds for ten minutes: the hour allows a dozen tries at most.
    EXPECT_EQ(longest, GateLock::kLongestSeconds);
    EXPECT_LE(lock->Misses(), 12);
    EXPECT_GE(lock->Misses(), 7);
    EXPECT_EQ(tries, lock->Misses());
}

// The real title, gate on, played by taps through the screen for an hour of game time, five
// taps a second (faster than a child), each on a key of the pad, the gate's back button, the
// corner's cog or a catalogue icon: neither a store page nor the corner ever opens.
TEST(ParentalGateOnTheTitle, AnHourOfRandomTapsOnTheScreenNeverGetsPastTheGate) {
    SceneRun run(ZUNO_CONTENT, ZUNO_CATALOG_SAMPLE, "Title", /*gate*/ true);
    Engine& engine = run.GetEngine();
    run.Run(4);
    std::vector<std::string> targets{"/Gate/Panel/Back", "/Canvas/CornerButton"};
    for (int d = 0; d < 10; ++d) targets.push_back("/Gate/Panel/Card/Question/Key" + std::to_string(d));
    for (int i = 0; i < 4; ++i) targets.push_back("/Canvas/GameList/Slot" + std::to_string(i));
    std::vector<Ref<Node>> nodes;
    for (const std::string& t : targets) {
        app::Target found;
        std::string error;
        ASSERT_TRUE(app::ResolveTarget(engine, t, found, error)) << error;
        nodes.push_back(found.node);
    }
    auto* queue = engine.Service<PointerQueue>();
    auto* opener = static_cast<RecordingUrlOpener*>(engine.Service<UrlOpener>());
    std::mt19937 random(7);
    int keyTaps = 0, cornerOpened = 0;
    const double end = engine.time.unscaledTime + 3600;
    while (engine.time.unscaledTime < end) {
        // A finger comes down on what is there to touch now (a key only while the pad shows).
        const std::size_t pick = random() % nodes.size();
        ASSERT_TRUE(nodes[pick]) << "the title is still there";
        Vec2 at;
        bool visible = false;
        LocateOnScreen(engine, *nodes[pick], at, visible);
        keyTaps += visible && pick >= 2 && pick < 12;
        if (visible) queue->Push({PointerEvent::Kind::Down, 0, at});
        engine.Frame(0.1);
        if (visible) queue->Push({PointerEvent::Kind::Up, 0, at});
        engine.Frame(0.1);
        engine.ForEachEnabled<GrownUpsCorner>([&](GrownUpsCorner& c) { cornerOpened += c.isOpen; });
    }
    EXPECT_EQ(cornerOpened, 0);
    EXPECT_EQ(opener->Opened().size(), 0u);
    // The pad was there to be tapped between the locks, and it was: wrong answers locked it
    // for longer each time, up to ten minutes.
    EXPECT_GT(keyTaps, 30);
    EXPECT_GE(GateLock::Of(engine)->Misses(), 6);
    EXPECT_EQ(GateLock::Of(engine)->Length(), GateLock::kLongestSeconds);
}

// The title scene through the game, gate on: the question's answer is read from a first run
// (the runner's seed fixes the questions), then a second run answers it.
TEST(ParentalGateOnTheTitle, AStorePageOpensOnlyAfterTheRightAnswer) {
    CatalogServerProcess server;
    ASSERT_TRUE(server.Start({"--dir", ZUNO_CATALOG_SAMPLE}));
    const std::vector<std::string> args{"--catalog", server.base, "--gate"};
    TempDir dir;
    const std::string head = "wait 4\ntap @IntroScreen.gameIcons[1]\n";
    const GameRun asked = PlayScript(dir.Write("ask.script", head + "wait 0.5\n").string(), args);
    const Json ask = asked.Only("gate", {{"action", "ask"}, {"for", "store"}});
    EXPECT_TRUE(asked.Events("url").empty());
    const std::string q = ask.value("question", "20x5");
    const std::string product = std::to_string(std::stoi(q.substr(0, q.find('x'))) * std::stoi(q.substr(q.find('x') + 1)));

    std::string script = head + "wait 0.5\n";
    for (char d : product) script += std::string("tap #ParentalGate.OnDigit(") + d + ")\n";
    script += "wait 0.5\ntap @IntroScreen.gameIcons[2]\nwait 0.5\n";
    script += "tap #ParentalGate.OnDigit(0)\ntap #ParentalGate.OnDigit(0)\ntap #ParentalGate.OnDigit(0)\nwait 1\n";   // never right
    script += "tap #ParentalGate.OnBack\nwait 0.5\n";
    script += "tap @IntroScreen.gameIcons[3]\nwait 0.5\ntap #ParentalGate.OnBack\nwait 0.5\n";   // locked: no question
    const GameRun run = PlayScript(dir.Write("answer.script", script).string(), args);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> actions;
    for (const Json& e : run.Events("gate")) actions.push_back(e["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"ask", "right", "ask", "wrong", "locked", "back", "locked", "back"}));
    const auto urls = run.Events("url");
    ASSERT_EQ(urls.size(), 1u);   // entry 1's page, after its right answer
    EXPECT_GT(GameRun::T(urls[0]), GameRun::T(run.Only("gate", {{"action", "right"}})) - 1e-9);
    for (const char* index : {"1", "2", "3"}) run.Only("log", {{"text", index}});   // each tap logged as before
    // The grown-up cue sounds whenever the gate shows.
    EXPECT_EQ(run.Events("sound", {{"clip", "grown-ups"}}).size(), 3u);
}

}  // namespace
}  // namespace zuno::test
