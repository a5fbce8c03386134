// Plays the game itself (the `zuno` executable, as a child process) headless with a script and
// reads its trace, for the scenario tests of the title, the house and the rooms:
//
//   GameRun run = PlayScript(SourcePath("tests/scenario/study.script"), {"--scene", "Main Menu"});
//   EXPECT_EQ(run.status, 0);
//   const Json done = run.Only("log", {{"text", "Drawing game ended!"}});
//   EXPECT_NEAR(GameRun::T(done) - GameRun::T(run.Input("last-drop")), 2.25, 3 * GameRun::kFrame);
//
// Script lines are found by their labels ("# @last-drop" after the command, docs/runner.md).
//
// Header-only: the test executable defines ZUNO_GAME (the game's path). Every run is bounded
// in time (a minute); its standard output is dropped, the trace goes through a file.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/CatalogServerProcess.h"

extern char** environ;

namespace zuno::test {

// The game's exit status with these arguments, or -1 when it did not end within a minute.
inline int RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(ZUNO_GAME)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        if (::poll(&p, 1, 60000) <= 0) ::kill(pid, SIGKILL);
        ::close(pidfd);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file of the repository (ctest sets ZUNO_SOURCE_DIR; the app's tests also know it from
// the build).
inline std::string SourcePath(const std::string& relative) {
    const char* source = std::getenv("ZUNO_SOURCE_DIR");
#ifdef ZUNO_SOURCE_TREE
    if (!source) source = ZUNO_SOURCE_TREE;
#endif
    return std::string(source ? source : ".") + "/" + relative;
}

// One run's trace, with the lookups scenario tests use.
struct GameRun {
    using Json = nlohmann::json;
    static constexpr double kFrame = 1.0 / 60;

    int status = -1;
    std::vector<Json> trace;

    // Events of one kind, in order; `where` narrows them to those whose fields match.
    std::vector<Json> Events(const std::string& ev, const Json& where = Json::object()) const {
        std::vector<Json> out;
        for (const Json& e : trace) {
            if (e["ev"] != ev) continue;
            bool match = true;
            for (auto it = where.begin(); it != where.end(); ++it) match = match && e.value(it.key(), Json()) == it.value();
            if (match) out.push_back(e);
        }
        return out;
    }
    // The one event of a kind that matches (a test failure when there are none or several).
    Json Only(const std::string& ev, const Json& where) const {
        const auto all = Events(ev, where);
        EXPECT_EQ(all.size(), 1u) << ev << " " << where.dump();
        return all.empty() ? Json{{"t", -1.0}, {"frame", -1}} : all[0];
    }
    // The events of one kind that the script's lines labelled `label` wrote ("# @label"), in order.
    std::vector<Json> Labelled(const std::string& label, const std::string& ev = "input") const {
        return Events(ev, {{"label", label}});
    }
    // The one pointer action labelled `label` (a test failure when there are none or several).
    Json Input(const std::string& label) const { return Only("input", {{"label", label}}); }
    static double T(const Json& e) { return e["t"].get<double>(); }
};

// With ZUNO_KEEP_TRACES=DIR, every run's trace is copied to DIR/<suite>.<test>-<k>.jsonl, so
// that the traces of two builds can be compared (scripts/compare-traces.sh).
inline void KeepTrace(const std::string& trace) {
    const char* keep = std::getenv("ZUNO_KEEP_TRACES");
    if (!keep || !*keep) return;
    const auto* unit = ::testing::UnitTest::GetInstance();
    const auto* test = unit->current_test_info();
    const auto* suite = unit->current_test_suite();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : suite ? suite->name() : "run";
    static int count = 0;
    name += "-" + std::to_string(count++) + ".jsonl";
    for (char& c : name)
        if (c == '/') c = '_';   // parameterised tests: "EveryRoom/BedtimeTest..."
    std::filesystem::create_directories(keep);
    std::error_code ec;
    std::filesystem::copy_file(trace, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing, ec);
}

// Runs a script file with these further arguments (e.g. {"--scene", "Main Menu"}).
inline GameRun PlayScript(const std::string& script, const std::vector<std::string>& args = {}) {
    TempDir dir;
    const std::string trace = (dir.path / "trace.jsonl").string();
    std::vector<std::string> all{"--headless", "--script", script, "--trace", trace};
    all.insert(all.end(), args.begin(), args.end());
    GameRun run;
    run.status = RunGame(all);
    KeepTrace(trace);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

// Plays `script`, in which each line "answer" types the answer to the gate's question asked
// last. The runner's seed fixes the questions, so each answer comes from an earlier run that
// stopped at that question; the last run plays the whole script. `fresh` runs before each run
// (to lay a settings file anew, say).
inline GameRun PlayAnsweringTheGate(const std::string& script, const std::vector<std::string>& args = {},
                                    const std::function<void()>& fresh = {}) {
    TempDir dir;
    std::vector<std::string> answers;
    for (;;) {
        std::string text, line;
        std::istringstream in(script);
        std::size_t used = 0;
        bool cut = false;
        while (std::getline(in, line)) {
            if (line != "answer") {
                text += line + "\n";
                continue;
            }
            if (used == answers.size()) {
                cut = true;   // this question is not known yet: this run reads it
                text += "wait 0.5\n";
                break;
            }
            for (char d : answers[used++]) text += std::string("tap #ParentalGate.OnDigit(") + d + ")\n";
        }
        if (fresh) fresh();
        GameRun run = PlayScript(dir.Write("gate.script", text).string(), args);
        if (!cut) return run;
        const auto asks = run.Events("gate", {{"action", "ask"}});
        if (asks.empty()) {
            ADD_FAILURE() << "the gate did not ask before answer " << answers.size() + 1;
            return run;
        }
        const std::string q = asks.back().value("question", "10x10");
        answers.push_back(std::to_string(std::stoi(q.substr(0, q.find('x'))) * std::stoi(q.substr(q.find('x') + 1))));
    }
}

}  // namespace zuno::test
