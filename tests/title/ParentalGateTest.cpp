// The parental gate on a small scene built in code (the right answer opens, a wrong one and
// the back button do not; with the gate off nothing is asked) and on the real title scene
// through the game (a store page opens only after the right answer).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GrownUpSettings.h"
#include "platform/ui/Label.h"
#include "tests/support/GameRun.h"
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
        Node* node = Off("Gate");
        panel = AddImage(canvas, "Panel", {0, 0}, {1920, 1080});
        card = AddImage(panel, "Card", {0, 0}, {1300, 820});
        gate = node->Add<ParentalGate>();
        gate->panel = panel;
        gate->card = card;
        gate->firstNumber = AddLabel("First");
        gate->secondNumber = AddLabel("Second");
        gate->answerDigits = {AddLabel("Answer0"), AddLabel("Answer1")};
        node->SetActive(true);
    }
    Label* AddLabel(const std::string& name) { return card->AddChild(name)->Add<Label>(); }
    void Type(int number) {
        gate->OnDigit(number / 10);
        gate->OnDigit(number % 10);
    }
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& e : Events("gate")) out.push_back(e["action"].get<std::string>());
        return out;
    }

    GrownUpSettings* settings = nullptr;
    Node* panel = nullptr;
    Node* card = nullptr;
    ParentalGate* gate = nullptr;
};

TEST_F(ParentalGateTest, OnlyTheRightAnswerOpensAndEveryOtherWayOutClosesTheGate) {
    struct Case {
        const char* name;
        int (*answer)(int product);   // what is typed; -1: the back button after one digit
        bool opens;
        const char* action;
    };
    const Case cases[] = {
        {"the product", [](int p) { return p; }, true, "right"},
        {"the first digit right, the second wrong", [](int p) { return p / 10 * 10 + (p % 10 + 1) % 10; }, false, "wrong"},
        {"nought nought", [](int) { return 0; }, false, "wrong"},
        {"the back button", [](int) { return -1; }, false, "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        int opened = 0;
        gate->Ask("store", [&opened] { ++opened; });
        ASSERT_TRUE(panel->ActiveInHierarchy());
        const auto ask = Events("gate");
        ASSERT_EQ(ask.size(), 1u);
        EXPECT_EQ(ask[0]["for"], "store");
        EXPECT_EQ(ask[0]["question"], std::to_string(gate->a) + "x" + std::to_string(gate->b));
        EXPECT_EQ(gate->firstNumber->Text(), std::to_string(gate->a));

        const int typed = c.answer(gate->a * gate->b);
        if (typed < 0) {
            gate->OnDigit(1);
            EXPECT_EQ(gate->answerDigits[0]->Text(), "1");
            gate->OnBack();
        } else {
            Type(typed);
        }
        if (std::string(c.action) == "wrong") {
            // The card shakes no; keys and the back button wait for it; then the gate closes.
            EXPECT_TRUE(panel->ActiveInHierarchy());
            gate->OnDigit(1);
            gate->OnBack();
            EXPECT_TRUE(gate->typed.size() == 2);
            RunFor(ParentalGate::kShakeSeconds + 0.1);
        }
        EXPECT_FALSE(panel->ActiveInHierarchy());
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_EQ(Actions(), (std::vector<std::string>{"ask", c.action}));
        EXPECT_EQ(card->LocalScale().x, 1);
    }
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

TEST_F(ParentalGateTest, QuestionsAreProductsOfTwoOneDigitNumbersWithTwoDigitAnswers) {
    std::set<int> products;
    for (int i = 0; i < 300; ++i) {
        gate->Ask("store", {});
        EXPECT_GE(gate->a, 2);
        EXPECT_LE(gate->a, 9);
        EXPECT_GE(gate->b, 2);
        EXPECT_LE(gate->b, 9);
        EXPECT_GE(gate->a * gate->b, 10);
        products.insert(gate->a * gate->b);
        gate->OnBack();
    }
    EXPECT_GT(products.size(), 20u);   // no answer to learn by heart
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
    const std::string q = ask.value("question", "2x5");
    const int product = std::stoi(q.substr(0, q.find('x'))) * std::stoi(q.substr(q.find('x') + 1));

    std::string script = head + "wait 0.5\n";
    script += "tap #ParentalGate.OnDigit(" + std::to_string(product / 10) + ")\n";
    script += "tap #ParentalGate.OnDigit(" + std::to_string(product % 10) + ")\n";
    script += "wait 0.5\ntap @IntroScreen.gameIcons[2]\nwait 0.5\n";
    script += "tap #ParentalGate.OnDigit(0)\ntap #ParentalGate.OnDigit(0)\nwait 1\n";        // never right
    script += "tap @IntroScreen.gameIcons[3]\nwait 0.5\ntap #ParentalGate.OnBack\nwait 0.5\n";
    const GameRun run = PlayScript(dir.Write("answer.script", script).string(), args);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> actions;
    for (const Json& e : run.Events("gate")) actions.push_back(e["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"ask", "right", "ask", "wrong", "ask", "back"}));
    const auto urls = run.Events("url");
    ASSERT_EQ(urls.size(), 1u);   // entry 1's page, after its right answer
    EXPECT_GT(GameRun::T(urls[0]), GameRun::T(run.Only("gate", {{"action", "right"}})) - 1e-9);
    for (const char* index : {"1", "2", "3"}) run.Only("log", {{"text", index}});   // each tap logged as before
}

}  // namespace
}  // namespace zuno::test
