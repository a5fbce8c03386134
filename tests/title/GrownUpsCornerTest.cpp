// The grown-ups' corner and the play timer on the real scenes, through the game: the corner
// opens behind the gate and keeps every change in the settings file; when the play time is
// up Zuno yawns, the title loads with him asleep (also after a restart) and the corner wakes
// him.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/GameRun.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

Json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

std::vector<std::string> GateActions(const GameRun& run) {
    std::vector<std::string> out;
    for (const Json& e : run.Events("gate")) out.push_back(e["action"]);
    return out;
}

TEST(GrownUpsCorner, OpensBehindTheGateAndKeepsEveryChangeInTheSettingsFile) {
    TempDir dir;
    const std::string file = (dir.path / "settings.json").string();
    const std::vector<std::string> args{"--catalog", "http://127.0.0.1:9", "--gate", "--settings", file};
    const std::string head = "wait 4\ntap /Canvas/CornerButton\nwait 0.5\n";
    const GameRun asked = PlayScript(dir.Write("ask.script", head).string(), args);
    const std::string q = asked.Only("gate", {{"action", "ask"}, {"for", "corner"}}).value("question", "2x5");
    const int product = std::stoi(q.substr(0, q.find('x'))) * std::stoi(q.substr(q.find('x') + 1));

    std::string script = head;
    script += "tap #ParentalGate.OnDigit(" + std::to_string(product / 10) + ")\n";
    script += "tap #ParentalGate.OnDigit(" + std::to_string(product % 10) + ")\nwait 0.3\n";
    script += "dump @GrownUpsCorner\n";
    for (int i = 0; i < 5; ++i) script += "tap #GrownUpsCorner.Toggle(" + std::to_string(i) + ")\n";
    script += "tap #GrownUpsCorner.Toggle(4)\ntap #GrownUpsCorner.Toggle(4)\n";   // off and on again
    script += "tap #GrownUpsCorner.SetTimer(3)\ntap #GrownUpsCorner.Close\nwait 0.5\n";
    script += "tap /Canvas/CornerButton\nwait 0.5\ndump @GrownUpsCorner\n";   // the gate is off now
    const GameRun run = PlayScript(dir.Write("corner.script", script).string(), args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(GateActions(run), (std::vector<std::string>{"ask", "right"}));
    const auto dumps = run.Events("dump", {{"target", "@GrownUpsCorner"}});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["fields"]["isOpen"], true);
    EXPECT_EQ(dumps[1]["fields"]["isOpen"], true);

    EXPECT_EQ(ReadJson(file), (Json{{"music", false}, {"sounds", false}, {"vibration", false}, {"gate", false},
                                    {"tapToPlace", true}, {"playMinutes", 30}, {"asleep", false}}));
    // Each switch said what it did: off before the effects went quiet, on after.
    EXPECT_EQ(run.Events("sound", {{"clip", "switch-off"}}).size(), 5u);
    EXPECT_EQ(run.Events("sound", {{"clip", "switch-on"}}).size(), 3u);
}

TEST(GrownUpsCorner, WhenThePlayTimeIsUpZunoYawnsAndSleepsOnTheTitleUntilAGrownUpOpensTheCorner) {
    TempDir dir;
    const std::string file = dir.Write("settings.json", R"({"playMinutes": 10})").string();
    // Four frames a second keep ten minutes short to play.
    const std::vector<std::string> house{"--scene", "Main Menu", "--fps", "4", "--settings", file};
    const GameRun bedtime = PlayScript(dir.Write("bedtime.script", "wait 606\ndump @IntroScreen\n").string(), house);
    EXPECT_EQ(bedtime.status, 0);
    const Json yawn = bedtime.Only("sound", {{"clip", "yawn"}, {"kind", "oneshot"}});
    EXPECT_NEAR(GameRun::T(yawn), 600.0, 0.3);
    const auto scenes = bedtime.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Title");
    EXPECT_NEAR(GameRun::T(scenes[1]), 600.0 + 2.5 + 1.5, 0.6);   // the yawn, then the curtain
    const auto intro = bedtime.Events("dump", {{"target", "@IntroScreen"}});
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0]["fields"]["isAsleep"], true);
    EXPECT_EQ(ReadJson(file).value("asleep", false), true);

    // A restart finds him asleep: no music, no Play button; the corner wakes him.
    const std::string wake =
        "wait 4\ndump @IntroScreen\nwhere /Canvas/PlayButton\ntap /Canvas/CornerButton\nwait 0.5\n"
        "tap #GrownUpsCorner.Close\nwait 1.5\ndump @IntroScreen\nwhere /Canvas/PlayButton\ndump @PlayTimer\n";
    const GameRun restart = PlayScript(dir.Write("wake.script", wake).string(),
                                       {"--catalog", "http://127.0.0.1:9", "--settings", file});
    EXPECT_EQ(restart.status, 0);
    const auto dumps = restart.Events("dump", {{"target", "@IntroScreen"}});
    const auto play = restart.Events("where", {{"target", "/Canvas/PlayButton"}});
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_EQ(play.size(), 2u);
    EXPECT_EQ(dumps[0]["fields"]["isAsleep"], true);
    EXPECT_EQ(play[0]["visible"], false);
    EXPECT_EQ(dumps[1]["fields"]["isAsleep"], false);
    EXPECT_EQ(play[1]["visible"], true);
    EXPECT_GT(GameRun::T(restart.Only("sound", {{"clip", "title-music"}, {"kind", "play"}})), 4.0);   // on waking
    const auto timer = restart.Events("dump", {{"target", "@PlayTimer"}});
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_LT(timer[0]["fields"]["playedSeconds"].get<double>(), 2.0);   // counting again from the corner's close
    EXPECT_EQ(ReadJson(file).value("asleep", true), false);
}

}  // namespace
}  // namespace zuno::test
