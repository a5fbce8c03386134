// The native HTTP client: libcurl's multi interface, advanced without blocking once a frame
// by Poll (no threads of our own). Certificate checks stay at curl's defaults (on); only
// http and https are spoken, also across redirects (at most 5 are followed). A body is
// cut off and fails as soon as it passes the size limit, whether or not the server
// announced its length. Used by the headless runner and the desktop game, never by the web
// build. libcurl itself is opened when the client is made, or, for a start that has better
// things to do first (the desktop's first frame), on a helper thread once LoadInBackground
// is called: requests made before it is in wait for it, and if it cannot be opened they fail
// as connection errors with the reason (one log line). Depends on CurlLibrary and HttpClient.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace zuno {

struct CurlApi;

class CurlHttpClient : public HttpClient {
public:
    enum class Loading { Now, Later };
    // Opens libcurl: its functions, or nullptr and the reason (LoadCurl; tests pass others).
    using Loader = std::function<const CurlApi*(std::string& error)>;
    // Loading::Later: libcurl is opened once LoadInBackground is called.
    explicit CurlHttpClient(Engine& engine, Loading loading = Loading::Now, Loader loader = {});
    ~CurlHttpClient() override;

    // Opens libcurl on a helper thread (once; nothing if it is open or opening already).
    void LoadInBackground();

    void Poll() override;
    int InFlight() const override { return static_cast<int>(transfers_.size() + waiting_.size()); }
    void AwaitActivity(int maxMs) override;

    struct Transfer;   // one running GET (defined in the source)

protected:
    void Start(const std::shared_ptr<HttpRequest>& request) override;

private:
    struct Loaded {
        const CurlApi* api = nullptr;
        std::string error;
    };
    Loaded Load() const;   // runs the loader
    void TakeLibrary(Loaded loaded);
    void Begin(const std::shared_ptr<HttpRequest>& request);
    void Finish(Transfer& transfer, int code);
    void Remove(Transfer& transfer);
    Loader loader_;
    const CurlApi* api_ = nullptr;
    std::string loadError_;                              // why libcurl could not be opened
    std::future<Loaded> loading_;                        // the helper thread opening it
    void* multi_ = nullptr;                              // CURLM*
    std::vector<std::weak_ptr<HttpRequest>> waiting_;    // made before libcurl was in
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Installs a CurlHttpClient as the engine's HTTP service; returns it.
CurlHttpClient* InstallCurlHttp(Engine& engine, CurlHttpClient::Loading loading = CurlHttpClient::Loading::Now,
                                CurlHttpClient::Loader loader = {});

}  // namespace zuno
