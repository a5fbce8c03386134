/*
 * Checks which addresses an opener accepts and how the desktop one hands them to another program.
 * The first test uses the recording opener and compares its list, the log and the "url" trace
 * events. The desktop tests start a real process: a small script in a temporary directory, found
 * through PATH, writes down its arguments for the test to read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/backend/native/DesktopUrlOpener.h"
#include "platform/services/RecordingUrlOpener.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/CatalogServerProcess.h"

namespace zuno::test {
namespace {

using UrlOpenerTest = EngineFixture;

TEST_F(UrlOpenerTest, OnlyHttpAndHttpsAddressesAreOpenedOthersAreLoggedAndRefused) {
    auto* opener = InstallRecordingUrlOpener(*engine);
    ASSERT_EQ(engine->Service<UrlOpener>(), opener);
    // Covers other schemes, also in mixed case, an empty address, one without a scheme, one with a
    // single slash and one without a host.
    const std::vector<std::string> refused = {
        "javascript:alert(1)", "JavaScript:alert(1)", "file:///etc/passwd", "intent://scan#Intent;end",
        "mailto:a@b.example", "market://details?id=x", "", "store.example/app", "http:/store.example", "https://",
    };
    for (const auto& address : refused) {
        EXPECT_FALSE(opener->Open(address)) << address;
        EXPECT_EQ(engine->log.Lines().back(), "Refused to open \"" + address + "\": only http and https addresses are opened");
    }
    // The scheme is matched without regard to case, and the address is recorded exactly as given.
    const std::vector<std::string> opened = {"https://store.example/android/app/garden-friends", "HTTP://Store.Example/x?y=1"};
    for (const auto& address : opened) EXPECT_TRUE(opener->Open(address)) << address;

    EXPECT_EQ(opener->Opened(), opened);
    // Refusals add one log line each and opened addresses none, whereas the trace has an event for
    // both.
    EXPECT_EQ(engine->log.Lines().size(), refused.size());
    const auto events = Events("url");
    ASSERT_EQ(events.size(), refused.size() + opened.size());
    EXPECT_EQ(events[0]["address"], "javascript:alert(1)");
    EXPECT_EQ(events[0]["opened"], false);
    EXPECT_EQ(events.back()["address"], opened.back());
    EXPECT_EQ(events.back()["opened"], true);
}

// The desktop opener with a stand-in opener program on PATH that writes what it was given.
class DesktopUrlOpenerTest : public EngineFixture {
protected:
    DesktopUrlOpenerTest() : oldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        // Writes the number of arguments, a bar and the first argument to the file "got" next to
        // the script.
        const auto script = dir.Write("zuno-test-opener", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/got\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The directory goes in front so the script is found, and the old value stays behind it
        // because the script itself needs dirname.
        setenv("PATH", (dir.path.string() + ":" + oldPath).c_str(), 1);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the changed
    // PATH.
    ~DesktopUrlOpenerTest() override { setenv("PATH", oldPath.c_str(), 1); }
    // Frames until every started opener has ended and been reaped (at most 10 s).
    void RunUntilReaped(DesktopUrlOpener& opener) {
        // Measured on the real clock, as the opener is a separate process that game time does not
        // drive.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (opener.Running() > 0 && std::chrono::steady_clock::now() < until) Frames(1);
        ASSERT_EQ(opener.Running(), 0);
    }
    TempDir dir;
    std::string oldPath;
};

TEST_F(DesktopUrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentThatNoShellReads) {
    auto* opener = static_cast<DesktopUrlOpener*>(
        InstallUrlOpener(*engine, std::make_unique<DesktopUrlOpener>(*engine, "zuno-test-opener")));
    // Full of characters a shell would act on: a command substitution, semicolons, backticks,
    // quotes and a space. If a shell read it, pwned files would appear or the argument would be
    // split.
    const std::string address = "https://store.example/a?x=1&y=$(touch pwned);touch pwned2 `touch pwned3` 'q\" b";
    ASSERT_TRUE(opener->Open(address));
    // The script runs alongside the test, so its file is complete only once it has ended.
    RunUntilReaped(*opener);
    std::ifstream in(dir.path / "got");
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1|" + address);
    for (const char* f : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(std::filesystem::exists(dir.path / f)) << f;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(DesktopUrlOpenerTest, AMissingOpenerProgramIsLoggedAndReportedAsNotOpened) {
    auto* opener = InstallUrlOpener(*engine, std::make_unique<DesktopUrlOpener>(*engine, "zuno-no-such-opener"));
    // The failure to start must be known by the time Open returns, since no frame runs before the
    // checks.
    EXPECT_FALSE(opener->Open("https://store.example/x"));
    ASSERT_EQ(engine->log.Lines().size(), 1u);
    EXPECT_EQ(engine->log.Lines()[0], "Could not open \"https://store.example/x\": zuno-no-such-opener: No such file or directory");
    ASSERT_EQ(Events("url").size(), 1u);
    EXPECT_EQ(Events("url")[0]["opened"], false);
}

}  // namespace
}  // namespace zuno::test
