// The HTTP client service: GET of text and GET of an image, for the app's timed sequences.
// Backends (curl on native, fetch in the browser, a recording fake for tests) implement
// Start and Poll; this class checks the address, applies the size limits, decodes images,
// classifies the result and writes the "http" trace event, so every backend behaves alike.
// Limits: only http and https addresses; a body over Limits().maxBodyBytes and an image
// wider or taller than Limits().maxImageSide, or of more than maxImagePixels, fail with a data
// error and a clear text. Images are decoded off the frame, on a worker thread, where the build
// has threads (the request finishes in a later frame's poll); the single-threaded browser
// build decodes in the poll and keeps the work small with a lower pixel limit.
// No time-out and no retry: a request that never finishes stays pending until it is dropped.
// Depends on the engine (trace), HttpRequest, the image decoder and its worker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace zuno {

class Engine;
class ImageWorker;

// Whether this build decodes images on a worker thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kImageDecodeThread = false;
#else
constexpr bool kImageDecodeThread = true;
#endif

struct HttpLimits {
    std::size_t maxBodyBytes = 4u * 1024u * 1024u;   // bytes of one response body
    int maxImageSide = 4096;                          // pixels, width and height each
    // pixels (width x height) of one image: 16 MiB of RGBA off the frame, 4 MiB in the frame
    std::int64_t maxImagePixels = kImageDecodeThread ? 2048LL * 2048LL : 1024LL * 1024LL;
};

class HttpClient {
public:
    explicit HttpClient(Engine& engine);
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET whose body is text.
    std::shared_ptr<HttpRequest> GetText(const std::string& url);
    // Starts a GET whose body is decoded into an RGBA texture, scaled down to `fit` as it is
    // decoded when the picture is larger (the request still says the size it was sent at).
    std::shared_ptr<HttpRequest> GetImage(const std::string& url, ImageFit fit = {});

    const HttpLimits& Limits() const { return limits_; }
    void SetLimits(const HttpLimits& limits) { limits_ = limits; }
    // Decode images on the worker thread (the default where the build has threads) or in
    // the poll (deterministic frames, for tests).
    void SetDecodeOnWorker(bool on) { decodeOnWorker_ = on && kImageDecodeThread; }

    // Transfers in flight or images being decoded: the client still has news to come.
    bool Busy() const;
    // Blocks up to maxMs for that news (network activity or a finished decode).
    void AwaitNews(int maxMs);
    // Called once a frame before Poll: finishes the requests whose images have been decoded.
    void FinishDecodes();

    // Called once a frame by the frame loop: advances transfers, finishes those that ended.
    virtual void Poll() = 0;
    // Transfers started and not yet finished or dropped.
    virtual int InFlight() const = 0;
    // Blocks up to maxMs for network activity (a runner that wants real time to keep up with
    // its simulated clock). Backends that cannot block return at once.
    virtual void AwaitActivity(int maxMs) {}

protected:
    // Begins the transfer of a request whose address has been checked.
    virtual void Start(const std::shared_ptr<HttpRequest>& request) = 0;
    // A complete answer arrived: classifies it by status, checks the size, decodes images.
    void Deliver(HttpRequest& request, int status, const std::string& reason, std::string body);
    // The transfer ended without a usable answer.
    void Fail(HttpRequest& request, HttpResult result, int status, std::string error);
    // The error text of a body over the limit.
    std::string TooLargeText() const;
    Engine& GetEngine() const { return *engine_; }

private:
    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequest::Kind kind, ImageFit fit = {});
    void Decode(HttpRequest& request, std::string body);
    void Finish(HttpRequest& request);
    Engine* engine_;
    HttpLimits limits_;
    bool decodeOnWorker_ = kImageDecodeThread;
    std::unique_ptr<ImageWorker> worker_;                               // made with the first decode
    std::vector<std::pair<std::uint64_t, std::weak_ptr<HttpRequest>>> decoding_;   // job id, request
    std::uint64_t nextJob_ = 1;
};

// Makes `client` the engine's HTTP service (Service<HttpClient>()), owned by the engine and
// polled once a frame. Returns it.
HttpClient* InstallHttp(Engine& engine, std::unique_ptr<HttpClient> client);

}  // namespace zuno
