/*
 * Runs the libcurl client against local server processes and checks how transfers end: result,
 * status, error text and traced event. One fixture installs a client that can transfer straight
 * away; the other installs one whose library is opened later, if need be through a loader that
 * fails. Requests move on as frames run, so both fixtures alternate a frame with a short wait for
 * network news until the work is done or ten seconds have passed. A server has to be started
 * before its base address is used, and dropping the last outside reference to a request cancels
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/backend/native/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/CatalogServerProcess.h"

namespace zuno::test {
namespace {

// The real client against the catalogue server on loopback, one server per switch set.
class CurlHttpClientTest : public EngineFixture {
protected:
    // The served files cover the ways a body can turn out: a valid 37 by 21 picture, bytes that
    // are no picture, and 5000 bytes to go over a size limit.
    CurlHttpClientTest() : http(InstallCurlHttp(*engine)) {
        dir.Write("catalog.json", R"([{"thumbnail":"icon.png"}])");
        dir.Write("icon.png", FakeHttpClient::Png(37, 21));
        dir.Write("junk.png", "this is not a picture");
        dir.Write("big.bin", std::string(5000, 'b'));
    }
    // Runs frames until the request finishes: at most 3000 frames and 10 s of real time,
    // waiting for network activity between frames instead of spinning.
    void RunUntilDone(const std::shared_ptr<HttpRequest>& r) {
        // The steady clock keeps changes to the wall clock from moving the deadline. The
        // ASSERT_TRUE after the loop returns from this helper only, so the calling test goes on
        // after a timeout with a failure recorded.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < 3000 && !r->Done() && std::chrono::steady_clock::now() < until; ++i) {
            Frames(1);
            http->AwaitNews(20);
        }
        ASSERT_TRUE(r->Done()) << r->Url();
    }
    std::shared_ptr<HttpRequest> Fetch(const std::string& url, bool image = false) {
        auto r = image ? http->GetImage(url) : http->GetText(url);
        RunUntilDone(r);
        return r;
    }
    bool Serve(CatalogServerProcess& server, std::vector<std::string> options = {}) {
        // The directory goes in front of the caller's switches, so a test names just what differs.
        options.insert(options.begin(), {"--dir", dir.path.string()});
        return server.Start(options);
    }
    CurlHttpClient* http;
    TempDir dir;
};

TEST_F(CurlHttpClientTest, FetchesTextAndDecodesAnImage) {
    CatalogServerProcess server;
    ASSERT_TRUE(Serve(server));
    auto text = Fetch(server.base + "/game");
    EXPECT_EQ(text->Result(), HttpResult::Ok) << text->Error();
    EXPECT_EQ(text->Status(), 200);
    EXPECT_EQ(text->Text(), R"([{"thumbnail":"icon.png"}])");

    auto image = Fetch(server.base + "/container/game/download/icon.png", true);
    ASSERT_EQ(image->Result(), HttpResult::Ok) << image->Error();
    ASSERT_TRUE(image->GetTexture());
    EXPECT_EQ(image->GetTexture()->Width(), 37);
    EXPECT_EQ(image->GetTexture()->Height(), 21);

    // The text request had finished before the image was asked for, so events[1] is the image.
    const auto events = Events("http");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["url"], server.base + "/container/game/download/icon.png");
    EXPECT_EQ(events[1]["result"], "ok");
    EXPECT_EQ(events[1]["status"], 200);
}

TEST_F(CurlHttpClientTest, TellsConnectionErrorsFromErrorStatusesFromUnusableData) {
    CatalogServerProcess server, failing;
    ASSERT_TRUE(Serve(server));
    ASSERT_TRUE(Serve(failing, {"--fail-game"}));
    HttpLimits limits;
    // Below the 5000 bytes of big.bin but above the short junk.png, which therefore gets past the
    // size check and fails in the decoder.
    limits.maxBodyBytes = 1000;
    http->SetLimits(limits);

    struct Case {
        std::string url;
        bool image;
        HttpResult result;
        int status;
        // A part the error text must contain, not the whole of it.
        std::string error;
    };
    // "onnect" lacks its first letter so that it matches with either capitalisation. The status is
    // 0 where no response came, and stays 200 where the transfer worked but the data could not be
    // used.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(UnusedPort()) + "/game", false, HttpResult::ConnectionError, 0, "onnect"},
        {server.base + "/container/game/download/missing.png", true, HttpResult::ProtocolError, 404, "HTTP 404 Not Found"},
        {failing.base + "/game", false, HttpResult::ProtocolError, 500, "HTTP 500 Internal Server Error"},
        {server.base + "/container/game/download/junk.png", true, HttpResult::DataError, 200, "cannot decode the image"},
        {server.base + "/container/game/download/big.bin", false, HttpResult::DataError, 200, "larger than the limit of 1000 bytes"},
    };
    for (const auto& c : cases) {
        auto r = Fetch(c.url, c.image);
        EXPECT_EQ(r->Result(), c.result) << c.url << ": " << r->Error();
        EXPECT_EQ(r->Status(), c.status) << c.url;
        EXPECT_NE(r->Error().find(c.error), std::string::npos) << c.url << ": " << r->Error();
        EXPECT_EQ(r->Text().size() <= limits.maxBodyBytes, true);
        EXPECT_FALSE(r->GetTexture());
    }
    // Fetch finishes one request before the next begins, so event i belongs to case i.
    const auto events = Events("http");
    ASSERT_EQ(events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(events[i]["result"], std::string(HttpResultName(cases[i].result)));
        EXPECT_EQ(events[i]["status"], cases[i].status);
    }
}

TEST_F(CurlHttpClientTest, ACutBodyOrAHangUpIsAConnectionErrorAndADelayOnlyWaits) {
    {
        CatalogServerProcess server;
        ASSERT_TRUE(Serve(server, {"--truncate", "10"}));
        auto r = Fetch(server.base + "/container/game/download/icon.png", true);
        EXPECT_EQ(r->Result(), HttpResult::ConnectionError) << r->Error();
        // The status had arrived before the body was cut short, so it stays 200 although the
        // result is a connection error.
        EXPECT_EQ(r->Status(), 200);
        EXPECT_FALSE(r->GetTexture());
    }
    {
        CatalogServerProcess server;
        ASSERT_TRUE(Serve(server, {"--close"}));
        auto r = Fetch(server.base + "/game");
        EXPECT_EQ(r->Result(), HttpResult::ConnectionError) << r->Error();
        // The connection ended before any status came, which leaves 0.
        EXPECT_EQ(r->Status(), 0);
        EXPECT_FALSE(r->Error().empty());
    }
    {
        CatalogServerProcess server;
        ASSERT_TRUE(Serve(server, {"--delay", "300"}));
        // Taken before the request is made, so the measured time includes the server's whole
        // delay. Only a lower bound is checked, since a slow machine can add to it.
        const auto start = std::chrono::steady_clock::now();
        auto r = Fetch(server.base + "/game");
        EXPECT_EQ(r->Result(), HttpResult::Ok) << r->Error();
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    }
}

TEST_F(CurlHttpClientTest, DroppingARunningRequestCancelsItsTransfer) {
    CatalogServerProcess server;
    // A delay of 5000 ms keeps the answer away for longer than these few frames should take, so
    // the request is still running when it is dropped.
    ASSERT_TRUE(Serve(server, {"--delay", "5000"}));
    auto r = http->GetText(server.base + "/game");
    Frames(2);
    EXPECT_EQ(http->InFlight(), 1);
    // Gives up the test's only reference. The client's count falls to 0 by the end of the next
    // frame, and no event is written.
    r.reset();
    Frames(1);
    EXPECT_EQ(http->InFlight(), 0);
    EXPECT_TRUE(Events("http").empty());
}

}  // namespace
}  // namespace zuno::test

namespace zuno::test {
namespace {

// The client made with libcurl opened later, as the desktop makes it.
class CurlLoadingTest : public EngineFixture {
protected:
    // A test can pass its own loader, for example to make opening the library fail.
    CurlHttpClient* Install(CurlHttpClient::Loader loader = {}) {
        return InstallCurlHttp(*engine, CurlHttpClient::Loading::Later, std::move(loader));
    }
    // Waits for any condition and asserts nothing on a timeout, so the caller must check the
    // outcome. It reaches the client through the engine's service, so Install has to come first.
    void FramesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            engine->Service<HttpClient>()->AwaitNews(20);
        }
    }
};

TEST_F(CurlLoadingTest, RequestsWaitForTheLibraryThenRunAndADroppedOneIsForgotten) {
    CatalogServerProcess server;
    TempDir dir;
    dir.Write("catalog.json", R"([{"thumbnail":"icon.png"}])");
    ASSERT_TRUE(server.Start({"--dir", dir.path.string()}));
    CurlHttpClient* http = Install();
    auto kept = http->GetText(server.base + "/game");
    auto dropped = http->GetText(server.base + "/game");
    // Opening the library has not been asked for yet, so both requests wait through these frames,
    // not done but counted as in flight.
    Frames(5);
    EXPECT_FALSE(kept->Done());
    EXPECT_EQ(http->InFlight(), 2);
    dropped.reset();
    Frames(1);
    EXPECT_EQ(http->InFlight(), 1);

    http->LoadInBackground();
    http->LoadInBackground();   // a second call changes nothing
    FramesUntil([&] { return kept->Done(); });
    ASSERT_TRUE(kept->Done());
    EXPECT_EQ(kept->Result(), HttpResult::Ok) << kept->Error();
    EXPECT_EQ(kept->Text(), R"([{"thumbnail":"icon.png"}])");
    // The one event is the kept request's; the dropped one leaves none.
    EXPECT_EQ(Events("http").size(), 1u);
}

TEST_F(CurlLoadingTest, ALibraryThatCannotBeOpenedFailsEveryRequestWithItsReasonInOneLogLine) {
    // The loader reports failure by filling in error and returning null; its text must then turn
    // up in the error of the waiting request.
    CurlHttpClient* http = Install([](std::string& error) -> const CurlApi* {
        error = "cannot open libcurl.so.4: no such file";
        return nullptr;
    });
    // One request is made before the failure and one after it: the first has to be released from
    // waiting, the second meets a failure already known. No server is needed, as the library never
    // opens.
    auto before = http->GetText("http://127.0.0.1:9/game");
    http->LoadInBackground();
    FramesUntil([&] { return before->Done(); });
    ASSERT_TRUE(before->Done());
    EXPECT_EQ(before->Result(), HttpResult::ConnectionError);
    EXPECT_NE(before->Error().find("no such file"), std::string::npos) << before->Error();
    auto after = http->GetText("http://127.0.0.1:9/game");
    Frames(1);
    ASSERT_TRUE(after->Done());
    EXPECT_EQ(after->Result(), HttpResult::ConnectionError);
    // Two requests have failed by now, so a line for each would make the count 2.
    const auto& lines = engine->log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("could not load libcurl") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace zuno::test
