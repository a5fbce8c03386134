// The native HTTP client: libcurl's multi interface, advanced without blocking once a frame
// by Poll (no threads of our own). Certificate checks stay at curl's defaults (on); only
// http and https are spoken, also across redirects (at most 5 are followed). A body is
// cut off and fails as soon as it passes the size limit, whether or not the server
// announced its length. Used by the headless runner and the desktop game, never by the web
// build. Depends on libcurl and HttpClient.
#pragma once

#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"

namespace zuno {

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(Engine& engine);
    ~CurlHttpClient() override;

    void Poll() override;
    int InFlight() const override { return static_cast<int>(transfers_.size()); }
    void AwaitActivity(int maxMs) override;

    struct Transfer;   // one running GET (defined in the source)

protected:
    void Start(const std::shared_ptr<HttpRequest>& request) override;

private:
    void Finish(Transfer& transfer, int code);
    void Remove(Transfer& transfer);
    void* multi_ = nullptr;   // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Installs a CurlHttpClient as the engine's HTTP service; returns it.
CurlHttpClient* InstallCurlHttp(Engine& engine);

}  // namespace zuno
