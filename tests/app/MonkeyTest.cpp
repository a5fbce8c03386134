// The monkey in process: it plays the real title and house, the same way for the same seed,
// and it reports a game that does not react and a scene it never got to.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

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

Outcome Monkey(unsigned seed, double seconds, const std::string& content = "", const std::string& grownUps = "",
               const std::function<void(Settings&)>& change = {}) {
    TempDir dir;
    Settings s;
    s.headless = s.monkey = true;
    s.monkeySeed = seed;
    s.seconds = seconds;
    s.contentDir = content;
    s.catalog = "http://127.0.0.1:9";
    if (change) change(s);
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

TEST(MonkeyTest, ACatalogueThatNeverAnswersCostsTheRunItsNetworkAllowanceOnce) {
    // A service that takes connections (the system completes them) and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    const std::string address = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    // Ten seconds of play: 600 frames, each of which used to wait up to 5 s for the answer.
    const Outcome o = Monkey(2, 10, "", "", [&](Settings& s) {
        s.catalog = address;
        s.monkeyNetworkSeconds = 0.3;
    });
    ::close(listener);
    EXPECT_EQ(o.status, 0) << o.report.dump(1);
    EXPECT_EQ(o.report["seconds"], 10.0);
    EXPECT_GE(o.report["networkWaitSeconds"].get<double>(), 0.29);
    EXPECT_LT(o.report["networkWaitSeconds"].get<double>(), 0.5);
}

// The trace file's lines, as far as they are whole.
std::vector<Json> Lines(const std::string& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (Json j = Json::parse(line, nullptr, false); !j.is_discarded()) out.push_back(std::move(j));
    return out;
}

TEST(MonkeyTest, ARunStoppedByTerminateOrInterruptLeavesItsTraceWrittenAndEndsByThatSignal) {
    for (int signal : {SIGTERM, SIGINT}) {
        TempDir dir;
        const std::string trace = (dir.path / "trace.jsonl").string();
        const char* argv[] = {ZUNO_GAME, "--headless", "--monkey", "1", "--for", "86400", "--catalog",
                              "http://127.0.0.1:9", "--trace", trace.c_str(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        // Stopped once it has played: its first buffer of trace has reached the file.
        for (int i = 0; i < 6000 && Lines(trace).empty(); ++i) ::poll(nullptr, 0, 10);
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        const std::vector<Json> lines = Lines(trace);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3]["ev"], "monkey");
        EXPECT_EQ(lines[lines.size() - 2]["text"], std::string("the run was stopped by ") +
                                                       (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
        EXPECT_EQ(lines.back()["ev"], "end");
    }
}

}  // namespace
}  // namespace zuno::app
