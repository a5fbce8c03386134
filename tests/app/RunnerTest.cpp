// The headless runner in process, on a small content folder of its own: how a run ends when
// its script or its first scene cannot be played, or a file it writes cannot be written; how
// a method target names a button that has never shown, and a label its line's events; and
// the program itself, for the window's refusal of the runner's options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/common/Runner.h"
#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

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

// `change` adjusts the settings before the run (a script file of its own, a recording).
Outcome Play(const std::string& script, const std::string& title = kTitle,
             const std::function<void(Settings&, const TempDir&)>& change = {}) {
    TempDir dir;
    dir.Write("content/scenes/Title.json", title);
    Settings s;
    s.contentDir = (dir.path / "content").string();
    s.catalog = "http://127.0.0.1:9";
    s.traceFile = (dir.path / "trace.jsonl").string();
    if (!script.empty()) s.script = dir.Write("run.script", script).string();
    if (change) change(s, dir);
    Outcome o;
    o.status = RunHeadless(s);
    if (!std::filesystem::is_regular_file(s.traceFile)) return o;   // /dev/full reads as endless zeros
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

// A title with a button that has never been switched on: its node starts off, so its
// components are not created yet, and its click event is bound all the same.
constexpr const char* kHiddenButton = R"({ "name": "Title", "nodes": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Pop", "components": [ { "type": "UIRect" }, { "type": "UIScaleAnimation" } ] },
    { "name": "Panel", "active": false, "children": [
      { "name": "Button", "components": [ { "type": "UIRect", "fields": { "sizeOffset": [200, 200] } }, { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [ { "node": "/Canvas/Pop", "component": "UIScaleAnimation",
                                                        "method": "PlayAnimation" } ] } } ] } ] } ] } ] })";

// `where` and `dump` find a bound button anywhere in the scene and report it hidden; a
// pointer action at it ends the run, as for any node that is not on screen.
TEST(RunnerTest, AMethodTargetNamesAButtonThatHasNeverShownAndOnlyAPointerActionFails) {
    const Outcome seen = Play("where #UIScaleAnimation.PlayAnimation\ndump #UIScaleAnimation.PlayAnimation\n", kHiddenButton);
    EXPECT_EQ(seen.status, 0) << seen.Errors();
    std::vector<Json> where, dump;
    for (const Json& e : seen.trace) {
        if (e["ev"] == "where") where.push_back(e);
        if (e["ev"] == "dump") dump.push_back(e);
    }
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0]["visible"], false);
    EXPECT_EQ(where[0]["active"], false);
    EXPECT_EQ(where[0]["w"], 200.0);   // its size on the screen, hidden or not
    EXPECT_EQ(where[0]["h"], 200.0);
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["fields"]["sizeOffset"], Json::array({200.0, 200.0}));   // the button's node: its UIRect

    const Outcome tapped = Play("wait 0.1\ntap #UIScaleAnimation.PlayAnimation\n", kHiddenButton);
    EXPECT_EQ(tapped.status, 1);
    EXPECT_NE(tapped.Errors().find("script line 2 (tap #UIScaleAnimation.PlayAnimation): "
                                   "#UIScaleAnimation.PlayAnimation is not on screen"), std::string::npos)
        << tapped.Errors();
    const Outcome unbound = Play("where #UIScaleAnimation.Nothing\n", kHiddenButton);
    EXPECT_EQ(unbound.status, 1);
    EXPECT_NE(unbound.Errors().find("no button or tap target is bound to UIScaleAnimation.Nothing"), std::string::npos);
}

// A labelled line's events carry its label; other lines' events have none.
TEST(RunnerTest, TheEventsOfALabelledLineCarryItsLabel) {
    const Outcome o = Play("tap 10,10  # @first\ndrag 10,10 to 20,20 over 0.1  # @pull\npress 5,5\nrelease # @up\n"
                           "where /Curtain  # @look\ndump @Transition # @fields\n");
    ASSERT_EQ(o.status, 0) << o.Errors();
    std::vector<std::pair<std::string, std::string>> seen;   // (ev, label)
    for (const Json& e : o.trace)
        if (e["ev"] == "input" || e["ev"] == "where" || e["ev"] == "dump")
            seen.emplace_back(e["ev"], e.value("label", std::string("-")));
    const std::vector<std::pair<std::string, std::string>> expected{
        {"input", "first"}, {"input", "pull"}, {"input", "-"}, {"input", "up"}, {"where", "look"}, {"dump", "fields"}};
    EXPECT_EQ(seen, expected);
}

// In the bathroom, the flush lever's close-up has not shown when the room starts.
TEST(RunnerTest, TheBathroomsFlushLeverIsFoundBeforeItsCloseUpHasShown) {
    const Outcome o = Play("where #PersonnalHygieneManager.FlushToilet\ntap #PersonnalHygieneManager.FlushToilet\n", kTitle,
                           [](Settings& s, const TempDir&) {
                               s.contentDir = ZUNO_CONTENT;
                               s.scene = test::RoomOf("bathroom").scene;
                           });
    EXPECT_EQ(o.status, 1);
    std::vector<Json> where;
    for (const Json& e : o.trace)
        if (e["ev"] == "where") where.push_back(e);
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0]["visible"], false);
    EXPECT_NE(o.Errors().find("script line 2 (tap #PersonnalHygieneManager.FlushToilet): "
                              "#PersonnalHygieneManager.FlushToilet is not on screen"), std::string::npos) << o.Errors();
}

TEST(RunnerTest, AFileThatCannotBeReadOrWrittenIsAnErrorNamingItNeverASuccess) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* name;
        std::function<void(Settings&, const TempDir&)> change;
        int status;
        const char* error;   // in the trace's error lines ("" when the trace itself fails)
    };
    const Case cases[] = {
        {"a script that is a folder", [](Settings& s, const TempDir& d) { s.script = d.path.string(); }, 1,
         "Is a directory"},
        {"a script without end", [](Settings& s, const TempDir&) { s.script = "/dev/zero"; }, 1,
         "cannot read the script /dev/zero: it holds more than 4194304 bytes"},
        {"a recording to a full disk", [](Settings& s, const TempDir&) { s.recordFile = "/dev/full"; }, 1,
         "--record: cannot write /dev/full: No space left on device"},
        {"a recording that cannot be made", [](Settings& s, const TempDir& d) { s.recordFile = (d.path / "no/x.wav").string(); },
         2, ""},
        {"a trace to a full disk", [](Settings& s, const TempDir&) { s.traceFile = "/dev/full"; }, 1, ""},
    };
    for (const Case& c : cases) {
        const Outcome o = Play("wait 0.1\n", kTitle, c.change);
        EXPECT_EQ(o.status, c.status) << c.name;
        EXPECT_NE(o.Errors().find(c.error), std::string::npos) << c.name << ": " << o.Errors();
    }
    // The screenshot goes through the desktop's writer, which only the program has.
    TempDir dir;
    const test::GameRun run = test::PlayScript(dir.Write("shot.script", "screenshot /dev/full\n").string(),
                                               {"--catalog", "http://127.0.0.1:9"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Events("error").size(), 1u);
    for (const Json& e : run.Events("error"))
        EXPECT_EQ(e["text"], "script line 1 (screenshot /dev/full): cannot write /dev/full: No space left on device");
}

TEST(RunnerTest, TheWindowRefusesTheRunnersOptionsWithAUsageError) {
    TempDir dir;
    const std::string script = dir.Write("run.script", "wait 1\n").string();
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--script", (dir.path / "missing.script").string()}, {"--script", script}, {"--record", "x.wav"},
             {"--fps", "30"}, {"--gate"}})
        EXPECT_EQ(test::RunGame(args), 2) << args[0];
}

}  // namespace
}  // namespace zuno::app
