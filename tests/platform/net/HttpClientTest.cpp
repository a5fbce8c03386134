/*
 * Exercises the HTTP client's request handling through a fake whose answers are set per address,
 * so no network is involved. A request stays open until frames run, then takes its result, status,
 * error, text or texture from the prepared answer and leaves one traced event. Other tests decode
 * pictures on a worker, refuse addresses that are not http or https, and resume a coroutine
 * waiting for its request. A request lives as long as someone outside the client holds it; once
 * dropped, it ends without an event.
 */
#include <gtest/gtest.h>

#include "platform/net/FakeHttpClient.h"
#include "platform/scene/Component.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

class HttpClientTest : public EngineFixture {
protected:
    HttpClientTest() : http(InstallFakeHttp(*engine)) {}
    FakeHttpClient* http;
};

TEST_F(HttpClientTest, EveryOutcomeIsClassifiedAndTracedWhenTheRequestFinishes) {
    // The limits sit one below the oversized answers: 200 bytes against a body of 201, and a side
    // of 16 pixels against a picture 17 wide. The 5 by 3 picture fits within both.
    HttpLimits limits;
    limits.maxBodyBytes = 200;
    limits.maxImageSide = 16;
    http->SetLimits(limits);

    FakeAnswer notFound = FakeAnswer::Status(404);
    // The reason follows the code in the error text, giving "HTTP 404 Not Found".
    notFound.reason = "Not Found";
    notFound.body = "no such page";
    http->Answer("http://h/text", FakeAnswer::Ok("[1,2]"));
    http->Answer("http://h/404", notFound);
    http->Answer("http://h/500", FakeAnswer::Status(500));
    http->Answer("http://h/302", FakeAnswer::Status(302));
    http->Answer("http://h/down", FakeAnswer::Unreachable());
    http->Answer("http://h/big", FakeAnswer::Ok(std::string(201, 'x')));
    http->Answer("http://h/png", FakeAnswer::Ok(FakeHttpClient::Png(5, 3)));
    http->Answer("http://h/wide.png", FakeAnswer::Ok(FakeHttpClient::Png(17, 1)));
    http->Answer("http://h/junk.png", FakeAnswer::Ok("not a picture"));

    struct Case {
        std::string url;
        bool image;
        HttpResult result;
        int status;
        std::string error;   // a part the error text must hold ("" when none is wanted)
    };
    const std::vector<Case> cases = {
        {"http://h/text", false, HttpResult::Ok, 200, ""},
        {"http://h/404", false, HttpResult::ProtocolError, 404, "HTTP 404 Not Found"},
        {"http://h/500", true, HttpResult::ProtocolError, 500, "HTTP 500"},
        {"http://h/302", false, HttpResult::ProtocolError, 302, "HTTP 302"},
        {"http://h/down", false, HttpResult::ConnectionError, 0, "connect"},
        {"http://h/unset", false, HttpResult::ConnectionError, 0, "no answer is set up"},
        {"http://h/big", false, HttpResult::DataError, 200, "larger than the limit of 200 bytes"},
        {"http://h/png", true, HttpResult::Ok, 200, ""},
        {"http://h/wide.png", true, HttpResult::DataError, 200, "17 x 1 pixels is larger than the limit"},
        {"http://h/junk.png", true, HttpResult::DataError, 200, "cannot decode"},
    };
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const auto& c : cases) requests.push_back(c.image ? http->GetImage(c.url) : http->GetText(c.url));
    // Even a prepared answer is not delivered inside the call that asks for it, so all of them are
    // open until the first frame.
    for (const auto& r : requests) EXPECT_FALSE(r->Done()) << r->Url();
    EXPECT_EQ(http->InFlight(), static_cast<int>(cases.size()));
    Frames(1);
    EXPECT_EQ(http->InFlight(), 0);

    const auto events = Events("http");
    ASSERT_EQ(events.size(), cases.size());
    // Requests finish in the order they were made, so event i belongs to case i.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& r = *requests[i];
        EXPECT_TRUE(r.Done()) << c.url;
        EXPECT_EQ(r.Result(), c.result) << c.url;
        EXPECT_EQ(r.Status(), c.status) << c.url;
        if (c.error.empty()) EXPECT_EQ(r.Error(), "") << c.url;
        else EXPECT_NE(r.Error().find(c.error), std::string::npos) << c.url << ": " << r.Error();
        EXPECT_EQ(events[i]["url"], c.url);
        EXPECT_EQ(events[i]["result"], std::string(HttpResultName(c.result)));
        EXPECT_EQ(events[i]["status"], c.status);
        // A texture must exist exactly when an image was asked for and the result is Ok.
        EXPECT_EQ(r.GetTexture() != nullptr, c.image && c.result == HttpResult::Ok) << c.url;
    }
    // The indexes follow the order of cases: 0 is the text, 1 the 404, 6 the oversized body and 7
    // the 5 by 3 picture.
    EXPECT_EQ(requests[0]->Text(), "[1,2]");
    EXPECT_EQ(requests[1]->Text(), "no such page");   // an error page's body stays readable
    EXPECT_EQ(requests[6]->Text(), "");               // never a body over the limit
    ASSERT_TRUE(requests[7]->GetTexture());
    EXPECT_EQ(requests[7]->GetTexture()->Width(), 5);
    EXPECT_EQ(requests[7]->GetTexture()->Height(), 3);
}

TEST_F(HttpClientTest, ImagesAreDecodedOffTheFrameTheirBytesArriveIn) {
    http->SetDecodeOnWorker(true);
    http->Answer("http://h/a.png", FakeAnswer::Ok(FakeHttpClient::Png(64, 32)));
    http->Answer("http://h/junk.png", FakeAnswer::Ok("not a picture"));
    auto image = http->GetImage("http://h/a.png");
    auto junk = http->GetImage("http://h/junk.png");
    Frames(1);   // the bytes arrive; the poll hands them to the worker and returns
    EXPECT_FALSE(image->Done());
    EXPECT_FALSE(junk->Done());
    EXPECT_TRUE(http->Busy());
    EXPECT_TRUE(Events("http").empty());
    // The worker finishes in its own time, so frames run until the client is no longer busy; 500
    // rounds keep a stuck decode from hanging the test.
    for (int i = 0; i < 500 && http->Busy(); ++i) {
        http->AwaitNews(20);
        Frames(1);
    }
    ASSERT_TRUE(image->Ok()) << image->Error();
    EXPECT_EQ(image->GetTexture()->Width(), 64);
    EXPECT_EQ(junk->Result(), HttpResult::DataError);
    EXPECT_NE(junk->Error().find("not a PNG picture"), std::string::npos) << junk->Error();
    EXPECT_EQ(Events("http").size(), 2u);

    // A request dropped while its picture is decoded finishes for nobody and writes nothing.
    auto dropped = http->GetImage("http://h/a.png");
    Frames(1);
    // The frame above brought the bytes in, so the reference goes while the picture is with the
    // worker, not while the answer is still awaited.
    dropped.reset();
    for (int i = 0; i < 500 && http->Busy(); ++i) {
        http->AwaitNews(20);
        Frames(1);
    }
    EXPECT_EQ(Events("http").size(), 2u);
}

TEST_F(HttpClientTest, AddressesThatAreNotHttpOrHttpsFailAtOnceWithoutATransfer) {
    // Besides other schemes, the list holds a path with no scheme and two addresses with no host.
    for (const std::string url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://h/x", "", "/game", "http://", "https:///x"}) {
        auto r = http->GetText(url);
        EXPECT_TRUE(r->Done()) << url;
        EXPECT_EQ(r->Result(), HttpResult::ConnectionError) << url;
        EXPECT_NE(r->Error().find("not an http or https address"), std::string::npos) << url;
    }
    // Nothing reached the fake, yet each of the 7 refusals leaves its event.
    EXPECT_TRUE(http->Requested().empty());
    EXPECT_EQ(Events("http").size(), 7u);
    EXPECT_EQ(Events("http")[0]["result"], "connection-error");
}

// Fetches one address in a timed sequence and notes the frame in which it went on.
class Fetcher : public Component {
public:
    std::string url;
    int resumedFrame = 0;
    // Weak, so that watching the request does not keep it alive; it expires once the sequence lets
    // go.
    std::weak_ptr<HttpRequest> seen;
    void OnStart() override { StartSequence(Fetch()); }
    Sequence Fetch() {
        // req lives in the coroutine's frame, so the request lasts until the sequence finishes or
        // is ended.
        auto req = GetEngine().Service<HttpClient>()->GetText(url);
        seen = req;
        co_await WaitForRequest(req);
        resumedFrame = GetEngine().time.frameCount;
    }
};

TEST_F(HttpClientTest, ASequenceGoesOnInTheFrameItsAnswerArrivesAndDroppingItCancelsTheRequest) {
    FakeAnswer slow = FakeAnswer::Ok("x");
    // Sent in the first frame below, the request is still open after the third and finishes in the
    // fourth.
    slow.frames = 3;
    http->Answer("http://h/slow", slow);
    http->Answer("http://h/never", FakeAnswer::Never());

    auto& scene = NewScene();
    auto* fetcher = scene.AddRoot("f")->Add<Fetcher>();
    // Set before the first frame, because OnStart runs there and the sequence reads the address at
    // once.
    fetcher->url = "http://h/slow";
    Frames(1);   // starts, sends the request
    Frames(2);
    EXPECT_EQ(fetcher->resumedFrame, 0);
    Frames(1);
    ASSERT_EQ(Events("http").size(), 1u);
    EXPECT_EQ(fetcher->resumedFrame, Events("http")[0]["frame"]);   // polled before sequences resume

    auto* waiting = scene.AddRoot("g")->Add<Fetcher>();
    waiting->url = "http://h/never";
    Frames(1);
    EXPECT_EQ(http->InFlight(), 1);
    EXPECT_FALSE(waiting->seen.expired());
    waiting->GetNode().SetActive(false);   // ends the sequence, which held the only reference
    Frames(1);
    EXPECT_TRUE(waiting->seen.expired());
    EXPECT_EQ(http->InFlight(), 0);
    EXPECT_EQ(Events("http").size(), 1u);   // a dropped request never finishes
}

}  // namespace
}  // namespace zuno::test
