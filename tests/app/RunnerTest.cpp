// The headless runner in process, on a small content folder of its own: how a run ends when
// its script or its first scene cannot be played.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/common/Runner.h"
#include "tests/support/CatalogServerProcess.h"

namespace zuno::app {
namespace {

using Json = nlohmann::json;
using test::TempDir;

// A title scene with a curtain (a component with node references) and nothing else.
constexpr const char* kTitle = R"({ "name": "Title", "nodes": [
  { "name": "Curtain", "components": [ { "type": "Canvas" },
      { "type": "Transition", "fields": { "blocker": "/Curtain/Blocker", "transitionImg": "/Curtain/Blocker" } } ],
    "children": [ { "name": "Blocker", "components": [ { "type": "UIRect" }, { "type": "Image" } ] } ] } ] })";

// What a run leaves behind: the value RunHeadless returned and the trace file, one JSON object per
// line.
struct Outcome {
    int status = -1;
    std::vector<Json> trace;
    std::string Errors() const {
        std::string out;
        for (const Json& e : trace)
            if (e["ev"] == "error") out += e["text"].get<std::string>() + "\n";
        return out;
    }
};

// Plays one headless run on a content folder that holds just the given title scene. The trace is
// read into the Outcome before `dir` goes out of scope, so the tests need none of the files
// afterwards.
Outcome Play(const std::string& script, const std::string& title = kTitle) {
    TempDir dir;
    dir.Write("content/scenes/Title.json", title);
    Settings s;
    s.contentDir = (dir.path / "content").string();
    s.catalog = "http://127.0.0.1:9";
    s.traceFile = (dir.path / "trace.jsonl").string();
    // With an empty script s.script keeps its default, which gives a run without a script.
    if (!script.empty()) s.script = dir.Write("run.script", script).string();
    Outcome o;
    o.status = RunHeadless(s);
    std::ifstream in(s.traceFile);
    for (std::string line; std::getline(in, line);) o.trace.push_back(Json::parse(line));
    return o;
}

TEST(RunnerTest, TargetsThatWrapOrAreNotNumbersEndTheRunWithAnError) {
    // The same kinds of target with index 0 must work first; otherwise the failures below could
    // come from the target and not from its number.
    ASSERT_EQ(Play("where @Transition.blocker[0]\ndump @Transition#0\n").status, 0);
    // 4294967296 is 2^32, which becomes 0 when cut to 32 bits. Index 0 is the one accepted above,
    // so a number that wrapped would show up as a run ending with status 0.
    const char* bad[] = {"tap nan,nan", "tap 5,inf", "where @Transition.blocker[4294967296]",
                         "dump @Transition#4294967296"};
    for (const char* line : bad) {
        const Outcome o = Play(std::string("wait 0.1\n") + line + "\n");
        EXPECT_EQ(o.status, 1) << line;
        EXPECT_NE(o.Errors().find("script line 2"), std::string::npos) << line << ": " << o.Errors();
    }
}

TEST(RunnerTest, AFirstSceneThatDoesNotLoadEndsTheRunWithStatusOne) {
    // Once without a script and once with one, as both kinds of run must end in the same way.
    for (const char* script : {"", "wait 1\n"}) {
        // Well-formed JSON, but `nodes` is a number where a scene has a list.
        const Outcome o = Play(script, "{ \"nodes\": 3 }");
        EXPECT_EQ(o.status, 1) << "script: " << script;
        EXPECT_NE(o.Errors().find("Title.json"), std::string::npos) << o.Errors();
        ASSERT_FALSE(o.trace.empty());
        EXPECT_EQ(o.trace.back()["ev"], "end");
    }
}

}  // namespace
}  // namespace zuno::app
