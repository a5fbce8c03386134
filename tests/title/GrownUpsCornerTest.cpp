// The grown-ups' corner and the play timer on the real scenes, through the game: the corner
// opens behind the gate and keeps every change in the settings file; the gate goes off only
// through the gate and a yes; a minute before the play time is up the game winds down, then
// Zuno yawns, the title loads with him asleep (also after a restart) and the corner wakes
// him, or gives him five more minutes once; the catalogue switched off sends nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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
    for (const Json& e : run.Events("gate")) out.push_back(std::string(e["action"]) + " " + std::string(e["for"]));
    return out;
}

std::vector<std::string> Bedtimes(const GameRun& run) {
    std::vector<std::string> out;
    for (const Json& e : run.Events("bedtime")) out.push_back(e["action"]);
    return out;
}

Json Where(const GameRun& run, const std::string& target, std::size_t k = 0) {
    const auto all = run.Events("where", {{"target", target}});
    return k < all.size() ? all[k] : Json{{"visible", nullptr}, {"active", nullptr}};
}

TEST(GrownUpsCorner, OpensBehindTheGateAndKeepsEveryChangeInTheSettingsFile) {
    TempDir dir;
    const std::string file = (dir.path / "settings.json").string();
    std::string script = "wait 4\ntap /Canvas/CornerButton\nwait 0.5\nanswer\nwait 0.3\ndump @GrownUpsCorner\n";
    for (int i : {0, 1, 2, 4}) script += "tap #GrownUpsCorner.Toggle(" + std::to_string(i) + ")\n";
    script += "tap #GrownUpsCorner.Toggle(4)\ntap #GrownUpsCorner.Toggle(4)\n";   // off and on again
    script += "tap #GrownUpsCorner.Toggle(5)\n";                                  // the catalogue off
    script += "tap #GrownUpsCorner.SetTimer(3)\ntap #GrownUpsCorner.Close\nwait 0.5\nwhere /Canvas/GameList\n";
    script += "tap /Canvas/CornerButton\nwait 0.5\nanswer\nwait 0.3\ndump @GrownUpsCorner\n";   // the gate again
    const auto fresh = [&file] { std::filesystem::remove(file); };
    const GameRun run = PlayAnsweringTheGate(script, {"--catalog", "http://127.0.0.1:9", "--gate", "--settings", file}, fresh);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(GateActions(run), (std::vector<std::string>{"ask corner", "right corner", "ask corner", "right corner"}));
    const auto dumps = run.Events("dump", {{"target", "@GrownUpsCorner"}});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["fields"]["isOpen"], true);
    EXPECT_EQ(dumps[1]["fields"]["isOpen"], true);
    EXPECT_EQ(Where(run, "/Canvas/GameList")["active"], false);   // no shelf once the catalogue is off

    EXPECT_EQ(ReadJson(file), (Json{{"music", false}, {"sounds", false}, {"vibration", false}, {"gate", true},
                                    {"tapToPlace", true}, {"playMinutes", 30}, {"asleep", false},
                                    {"moreTimeGiven", false}, {"catalog", false}, {"gateMisses", 0},
                                    {"gateLockSeconds", 0.0}, {"scan", "off"}, {"reducedMotion", false}}));
    // Each switch said what it did: off before the effects went quiet, on after.
    EXPECT_EQ(run.Events("sound", {{"clip", "switch-off"}}).size(), 5u);
    EXPECT_EQ(run.Events("sound", {{"clip", "switch-on"}}).size(), 3u);
}

// Reduced motion is a switch and scanning four choices, kept like the others; with scanning
// on, a tap is the switch, and Escape still closes the corner.
TEST(GrownUpsCorner, ReducedMotionAndScanningAreKeptAndEscapeClosesTheCornerWhileScanning) {
    TempDir dir;
    const std::string file = (dir.path / "settings.json").string();
    const GameRun run = PlayScript(dir.Write("corner.script",
                                             "wait 4\ntap /Canvas/CornerButton\nwait 0.5\ntap #GrownUpsCorner.Toggle(6)\n"
                                             "tap #GrownUpsCorner.SetScan(1)\ntap #GrownUpsCorner.SetScan(3)\n"
                                             "key escape\nwait 0.5\ndump @GrownUpsCorner\n")
                                       .string(),
                                   {"--catalog", "http://127.0.0.1:9", "--settings", file});
    EXPECT_EQ(run.status, 0);
    const Json saved = ReadJson(file);
    EXPECT_EQ(saved["reducedMotion"], true);
    // Slow first; then the tap on "fast" was the switch, selecting what the ring marked: music.
    EXPECT_EQ(saved["scan"], "slow");
    EXPECT_EQ(saved["music"], false);
    EXPECT_EQ(run.Events("focus").at(0)["target"], "/GrownUps/Panel/Card/Music");
    EXPECT_EQ(run.Events("dump").at(0)["fields"]["isOpen"], false);
}

TEST(GrownUpsCorner, TheGateGoesOffOnlyThroughTheGateAndAYesAndTheCloseButtonLeavesAtEveryStep) {
    TempDir dir;
    const std::string file = (dir.path / "settings.json").string();
    const std::string open = "tap /Canvas/CornerButton\nwait 0.5\nanswer\nwait 0.3\n";
    const std::string off = "tap #GrownUpsCorner.Toggle(3)\nwait 0.5\n";
    std::string script = "wait 4\n" + open;
    script += off + "tap #ParentalGate.OnBack\nwait 0.3\n";                          // the gate's back button
    script += off + "answer\nwait 0.3\nwhere /GrownUps/Panel/GateOff\nscreenshot " + (dir.path / "page.png").string() + " 19.5:9\n";
    script += "tap #GrownUpsCorner.ConfirmGateOff(0)\nwait 0.3\n";                   // no
    script += off + "answer\nwait 0.3\ntap #GrownUpsCorner.Close\nwait 0.5\n";         // the corner's close on the page
    script += "where /GrownUps/Panel\n" + open;
    script += off + "answer\nwait 0.3\ntap #GrownUpsCorner.ConfirmGateOff(1)\nwait 0.3\n";   // yes
    script += "tap #GrownUpsCorner.Close\nwait 0.5\ntap /Canvas/CornerButton\nwait 0.5\ndump @GrownUpsCorner\n";
    const auto fresh = [&file] { std::filesystem::remove(file); };
    const GameRun run = PlayAnsweringTheGate(script, {"--catalog", "http://127.0.0.1:9", "--gate", "--settings", file}, fresh);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(GateActions(run), (std::vector<std::string>{"ask corner", "right corner", "ask gate-off", "back gate-off",
                                                          "ask gate-off", "right gate-off", "ask gate-off", "right gate-off",
                                                          "ask corner", "right corner", "ask gate-off", "right gate-off"}));
    EXPECT_EQ(Where(run, "/GrownUps/Panel/GateOff")["visible"], true);
    EXPECT_EQ(Where(run, "/GrownUps/Panel")["active"], false);
    EXPECT_EQ(run.Events("sound", {{"clip", "switch-off"}}).size(), 1u);   // only the yes turned it off
    EXPECT_EQ(ReadJson(file).value("gate", true), false);
    const auto dump = run.Events("dump", {{"target", "@GrownUpsCorner"}});
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["fields"]["isOpen"], true);   // open at once: the gate is off
}

TEST(GrownUpsCorner, AMinuteBeforeBedtimeTheGameWindsDownThenZunoYawnsAndSleepsUntilAGrownUpOpensTheCorner) {
    TempDir dir;
    const std::string file = dir.Write("settings.json", R"({"playMinutes": 10})").string();
    // Four frames a second keep ten minutes short to play.
    const std::vector<std::string> house{"--scene", "Main Menu", "--fps", "4", "--settings", file};
    const std::string script = "wait 539.5\nwhere /PlayTimer/WindDown\nwait 3\nwhere /PlayTimer/WindDown\nwhere /PlayTimer/Bedtime\n"
                               "dump @PlayTimer\nwait 63.5\ndump @IntroScreen\nwhere /PlayTimer/WindDown\n";
    const GameRun bedtime = PlayScript(dir.Write("bedtime.script", script).string(), house);
    EXPECT_EQ(bedtime.status, 0);
    EXPECT_EQ(Bedtimes(bedtime), (std::vector<std::string>{"soon", "now"}));
    const Json soon = bedtime.Only("bedtime", {{"action", "soon"}});
    EXPECT_NEAR(GameRun::T(soon), 540.0, 0.3);
    EXPECT_NEAR(soon["seconds"].get<double>(), 540.0, 0.3);
    // Winding down, the game goes on: a small yawn in the corner, the music 4 dB softer, no shade.
    EXPECT_EQ(Where(bedtime, "/PlayTimer/WindDown", 0)["active"], false);
    EXPECT_EQ(Where(bedtime, "/PlayTimer/WindDown", 1)["visible"], true);
    EXPECT_EQ(Where(bedtime, "/PlayTimer/Bedtime")["active"], false);
    const auto timer = bedtime.Events("dump", {{"target", "@PlayTimer"}});
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(timer[0]["fields"]["isWindingDown"], true);
    EXPECT_NEAR(timer[0]["fields"]["musicSoftening"].get<double>(), 0.63, 0.01);

    const Json now = bedtime.Only("bedtime", {{"action", "now"}});
    EXPECT_NEAR(GameRun::T(now), 600.0, 0.3);
    const Json yawn = bedtime.Only("sound", {{"clip", "yawn"}, {"kind", "oneshot"}});
    EXPECT_NEAR(GameRun::T(yawn), 600.0, 0.3);
    const auto scenes = bedtime.Events("scene");
    ASSERT_EQ(scenes.size(), 2u);   // the house until bedtime: nothing stopped while winding down
    EXPECT_EQ(scenes[1]["name"], "Title");
    EXPECT_NEAR(GameRun::T(scenes[1]), 600.0 + 2.5 + 1.5, 0.6);   // the yawn, then the curtain
    const auto intro = bedtime.Events("dump", {{"target", "@IntroScreen"}});
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0]["fields"]["isAsleep"], true);
    EXPECT_EQ(Where(bedtime, "/PlayTimer/WindDown", 2)["active"], false);
    EXPECT_EQ(ReadJson(file).value("asleep", false), true);

    // A restart finds him asleep: no music, no Play button; the corner wakes him.
    const std::string wake =
        "wait 4\ndump @IntroScreen\nwhere /Canvas/PlayButton\ntap /Canvas/CornerButton\nwait 0.5\n"
        "tap #GrownUpsCorner.Close\nwait 1.5\ndump @IntroScreen\nwhere /Canvas/PlayButton\ndump @PlayTimer\n";
    const GameRun restart = PlayScript(dir.Write("wake.script", wake).string(),
                                       {"--catalog", "http://127.0.0.1:9", "--settings", file});
    EXPECT_EQ(restart.status, 0);
    const auto dumps = restart.Events("dump", {{"target", "@IntroScreen"}});
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["fields"]["isAsleep"], true);
    EXPECT_EQ(Where(restart, "/Canvas/PlayButton", 0)["visible"], false);
    EXPECT_EQ(dumps[1]["fields"]["isAsleep"], false);
    EXPECT_EQ(Where(restart, "/Canvas/PlayButton", 1)["visible"], true);
    EXPECT_GT(GameRun::T(restart.Only("sound", {{"clip", "title-music"}, {"kind", "play"}})), 4.0);   // on waking
    const auto played = restart.Events("dump", {{"target", "@PlayTimer"}});
    ASSERT_EQ(played.size(), 1u);
    EXPECT_LT(played[0]["fields"]["playedSeconds"].get<double>(), 2.0);   // counting again from the corner's close
    EXPECT_EQ(ReadJson(file).value("asleep", true), false);
}

TEST(GrownUpsCorner, FiveMoreMinutesOnceWhileZunoSleepsThenBedtimeAgain) {
    TempDir dir;
    const std::string file = dir.Write("settings.json", R"({"playMinutes": 10, "asleep": true})").string();
    const std::string script =
        "wait 4\ntap /Canvas/CornerButton\nwait 0.5\nwhere /GrownUps/Panel/Card/MoreTime\n"
        "tap #GrownUpsCorner.FiveMore\nwait 1.5\ndump @IntroScreen\ndump @PlayTimer\n"
        "wait 240\nwait 64\n"                                   // the wind-down, then bedtime and the title again
        "tap /Canvas/CornerButton\nwait 0.5\nwhere /GrownUps/Panel/Card/MoreTime\n"
        "tap #GrownUpsCorner.Close\nwait 1\ndump @PlayTimer\n";
    const GameRun run = PlayScript(dir.Write("more.script", script).string(),
                                   {"--catalog", "http://127.0.0.1:9", "--fps", "4", "--settings", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Where(run, "/GrownUps/Panel/Card/MoreTime", 0)["visible"], true);
    const Json more = run.Only("bedtime", {{"action", "more"}});
    EXPECT_NEAR(more["seconds"].get<double>(), 300.0, 0.01);   // five minutes before the end
    const auto intro = run.Events("dump", {{"target", "@IntroScreen"}});
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0]["fields"]["isAsleep"], false);
    EXPECT_EQ(Bedtimes(run), (std::vector<std::string>{"more", "soon", "now"}));
    EXPECT_NEAR(GameRun::T(run.Only("bedtime", {{"action", "soon"}})) - GameRun::T(more), 240.0, 0.6);
    EXPECT_NEAR(GameRun::T(run.Only("bedtime", {{"action", "now"}})) - GameRun::T(more), 300.0, 0.6);
    // Once: asleep again, the corner offers no more minutes; closing it starts a whole new period.
    EXPECT_EQ(Where(run, "/GrownUps/Panel/Card/MoreTime", 1)["active"], false);
    const auto timer = run.Events("dump", {{"target", "@PlayTimer"}});
    ASSERT_EQ(timer.size(), 2u);
    EXPECT_LT(timer[1]["fields"]["playedSeconds"].get<double>(), 2.0);
    EXPECT_EQ(ReadJson(file).value("moreTimeGiven", true), false);
}

TEST(GrownUpsCorner, TheCatalogueSwitchedOffSendsNoRequestAndTheTitleShowsNoIcons) {
    TempDir dir;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "catalogue on" : "catalogue off");
        const std::string log = (dir.path / (on ? "on.log" : "off.log")).string();
        CatalogServerProcess server;
        ASSERT_TRUE(server.Start({"--dir", ZUNO_CATALOG_SAMPLE, "--log"}, log));
        const std::string file = dir.Write("settings.json", on ? "{}" : R"({"catalog": false})").string();
        const GameRun run = PlayScript(dir.Write("title.script", "wait 5\nwhere /Canvas/GameList\n").string(),
                                       {"--catalog", server.base, "--settings", file});
        server.Stop(SIGTERM);
        EXPECT_EQ(run.status, 0);
        std::ifstream in(log);
        std::stringstream seen;
        seen << in.rdbuf();
        EXPECT_EQ(run.Events("http").empty(), !on);
        EXPECT_EQ(seen.str().find("GET /game") != std::string::npos, on) << seen.str();
        EXPECT_EQ(Where(run, "/Canvas/GameList")["active"], on);
    }
}

}  // namespace
}  // namespace zuno::test
