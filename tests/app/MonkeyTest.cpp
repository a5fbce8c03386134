// The monkey in process: it plays the real title and house, the same way for the same seed,
// and it reports a game that does not react and a scene it never got to.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/common/Runner.h"
#include "tests/support/GameRun.h"

namespace zuno::app {
namespace {

using Json = nlohmann::json;
using test::TempDir;

// The "monkey" event of a trace file.
Json ReportIn(const std::string& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line);
        if (j["ev"] == "monkey") return j;
    }
    return nullptr;
}

struct Outcome {
    int status = -1;
    Json report;   // the "monkey" trace event
};

Outcome Monkey(unsigned seed, double seconds, const std::string& content = "", const std::string& grownUps = "") {
    TempDir dir;
    Settings s;
    s.headless = s.monkey = true;
    s.monkeySeed = seed;
    s.seconds = seconds;
    s.contentDir = content;
    s.catalog = "http://127.0.0.1:9";
    s.traceFile = (dir.path / "trace.jsonl").string();
    if (!grownUps.empty()) {
        dir.Write("grown-ups.json", grownUps);
        s.settingsFile = (dir.path / "grown-ups.json").string();
    }
    Outcome o;
    o.status = RunHeadless(s);
    o.report = ReportIn(s.traceFile);
    return o;
}

TEST(MonkeyTest, PlaysFromTheTitleIntoTheHouseAndTheSameWayForTheSameSeed) {
    // Two runs of the program agree in everything but the memory they took.
    TempDir dir;
    Json runs[2];
    for (int i = 0; i < 2; ++i) {
        const std::string trace = (dir.path / ("trace" + std::to_string(i))).string();
        EXPECT_EQ(test::RunGame({"--headless", "--monkey", "3", "--for", "60", "--catalog", "http://127.0.0.1:9",
                                 "--trace", trace}),
                  0);
        runs[i] = ReportIn(trace);
        runs[i].erase("memory");
    }
    const Json& r = runs[0];
    EXPECT_TRUE(r["scenes"].contains("Title")) << r.dump(1);
    EXPECT_TRUE(r["scenes"].contains("Main Menu"));
    EXPECT_EQ(r["errors"], Json::object());
    EXPECT_EQ(r["stuck"], "");
    int actions = 0;
    for (const auto& [kind, count] : r["actions"].items()) actions += count.get<int>();
    EXPECT_GT(actions, 20);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(MonkeyTest, ZunoAsleepBehindTheGateIsWokenByAGrownUpAndThePlayGoesOn) {
    // The play timer ran out in an earlier game, with the gate on: only a right answer wakes him.
    const Outcome o = Monkey(4, 120, "", R"({"gate": true, "playMinutes": 30, "asleep": true})");
    EXPECT_EQ(o.status, 0) << o.report.dump(1);
    EXPECT_EQ(o.report["wokenByGrownUp"], 1);
    EXPECT_TRUE(o.report["scenes"].contains("Main Menu"));
    EXPECT_EQ(o.report["stuck"], "");
}

TEST(MonkeyTest, AGameThatDoesNotReactIsStuckAndAnUnreachedSceneIsNamed) {
    TempDir content;
    // A title that covers the screen with a picture that takes every press and does nothing,
    // and names a scene (as a door's list would) that nothing leads to.
    content.Write("scenes/Title.json", R"({ "name": "Title", "nodes": [
      { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Cover", "components": [ { "type": "UIRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeOffset": [0, 0] } }, { "type": "Image" } ] },
        { "name": "Sign", "components": [ { "type": "UIRect" }, { "type": "Label", "fields": { "text": "Elsewhere" } } ] } ] } ] })");
    content.Write("scenes/Elsewhere.json", R"({ "name": "Elsewhere", "nodes": [] })");
    content.Write("scenes/Unnamed.json", R"({ "name": "Unnamed", "nodes": [] })");   // only a script would start it
    const Outcome o = Monkey(5, 300, (content.path).string());
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.report["stuck"].get<std::string>().find("in \"Title\""), std::string::npos) << o.report.dump(1);
    EXPECT_NE(o.report["stuck"].get<std::string>().find("nothing changed"), std::string::npos);
    EXPECT_EQ(o.report["notReached"], Json::array({"Elsewhere"}));
    EXPECT_LT(o.report["seconds"].get<double>(), 90) << "a stuck game ends the run";
}

}  // namespace
}  // namespace zuno::app
