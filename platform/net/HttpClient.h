// The HTTP client service: GET of text and GET of an image, for the app's timed sequences.
// Backends (curl on native, fetch in the browser, a recording fake for tests) implement
// Start and Poll; this class checks the address, applies the size limits, decodes images,
// classifies the result and writes the "http" trace event, so every backend behaves alike.
// Limits: only http and https addresses; a body over Limits().maxBodyBytes and an image
// wider or taller than Limits().maxImageSide fail with a data error and a clear text.
// No time-out and no retry: a request that never finishes stays pending until it is dropped.
// Depends on the engine (trace), HttpRequest and the image decoder.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace zuno {

class Engine;

struct HttpLimits {
    std::size_t maxBodyBytes = 4u * 1024u * 1024u;   // bytes of one response body
    int maxImageSide = 4096;                          // pixels, width and height each
};

class HttpClient {
public:
    explicit HttpClient(Engine& engine) : engine_(&engine) {}
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET whose body is text.
    std::shared_ptr<HttpRequest> GetText(const std::string& url);
    // Starts a GET whose body is decoded into an RGBA texture.
    std::shared_ptr<HttpRequest> GetImage(const std::string& url);

    const HttpLimits& Limits() const { return limits_; }
    void SetLimits(const HttpLimits& limits) { limits_ = limits; }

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

private:
    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequest::Kind kind);
    void Finish(HttpRequest& request);
    Engine* engine_;
    HttpLimits limits_;
};

// Makes `client` the engine's HTTP service (Service<HttpClient>()), owned by the engine and
// polled once a frame. Returns it.
HttpClient* InstallHttp(Engine& engine, std::unique_ptr<HttpClient> client);

}  // namespace zuno
