// A recording HTTP client for tests: answers from a table set up by the test, after a
// number of frames, and records every address asked for. Answers go through the same
// checks as real ones (status, size limit, image decoding) and write the same trace.
// An address with no answer set up fails with a connection error at the next poll.
// Depends on HttpClient.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace zuno {

struct FakeAnswer {
    int status = 200;           // HTTP status of the answer
    std::string reason;         // reason phrase after the status ("Not Found")
    std::string body;           // the body; PNG (or other image) bytes for an image
    bool unreachable = false;   // no answer at all: a connection error with `error` as its text
    std::string error = "Could not connect to the server";
    int frames = 1;             // polls until it arrives (1: the next frame); < 0: never

    static FakeAnswer Ok(std::string body) { FakeAnswer a; a.body = std::move(body); return a; }
    static FakeAnswer Status(int status) { FakeAnswer a; a.status = status; return a; }
    static FakeAnswer Unreachable() { FakeAnswer a; a.unreachable = true; a.status = 0; return a; }
    static FakeAnswer Never() { FakeAnswer a; a.frames = -1; return a; }
};

class FakeHttpClient : public HttpClient {
public:
    // Images are decoded in the poll, so a test knows the frame an answer lands in;
    // SetDecodeOnWorker(true) tries the worker thread instead.
    explicit FakeHttpClient(Engine& engine) : HttpClient(engine) { SetDecodeOnWorker(false); }

    // Every later request of this exact address gets this answer.
    void Answer(const std::string& url, FakeAnswer answer) { answers_[url] = std::move(answer); }
    // Addresses whose transfer started, in order (an address that is not http or https
    // fails before it gets here).
    const std::vector<std::string>& Requested() const { return requested_; }
    // PNG bytes of a width x height picture filled with one colour (0xRRGGBBAA).
    static std::string Png(int width, int height, unsigned rgba = 0xff8000ffu);
    // PNG bytes of a picture given as RGBA pixels, top row first (width * height * 4 bytes).
    static std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba);
    // PNG bytes with the header of an 8-bit RGBA picture of width x height whose picture
    // data is `rows` compressed, whatever their length (rows of a wrong size, a zip bomb).
    static std::string PngOfRows(int width, int height, const std::string& rows);

    void Poll() override;
    int InFlight() const override;

protected:
    void Start(const std::shared_ptr<HttpRequest>& request) override;

private:
    struct Pending {
        std::weak_ptr<HttpRequest> request;
        FakeAnswer answer;
        int framesLeft = 1;
    };
    std::map<std::string, FakeAnswer> answers_;
    std::vector<std::string> requested_;
    std::vector<Pending> pending_;
};

// Installs a FakeHttpClient as the engine's HTTP service; returns it.
FakeHttpClient* InstallFakeHttp(Engine& engine);

}  // namespace zuno
