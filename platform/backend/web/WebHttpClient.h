// The browser's HTTP client: each GET is a fetch (WebHttpClient.js) whose outcome waits on
// the page until Poll collects it, so a request changes state only in the frame loop's
// input step, as everywhere else. Cookies and other credentials are never sent; redirects are
// followed as the browser does (http and https only). A body is cut off and fails as soon as
// it passes the size limit, whether or not the server announced its length. A request that
// nobody holds any more is aborted. Servers on another origin must allow it (CORS), which the
// local catalogue server does. Depends on HttpClient.
#pragma once

#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"

namespace zuno {

class WebHttpClient : public HttpClient {
public:
    using HttpClient::HttpClient;
    ~WebHttpClient() override;

    void Poll() override;
    int InFlight() const override { return static_cast<int>(transfers_.size()); }

protected:
    void Start(const std::shared_ptr<HttpRequest>& request) override;

private:
    struct Transfer {
        int id = 0;                          // the page's fetch
        std::weak_ptr<HttpRequest> request;
    };
    std::vector<Transfer> transfers_;
};

// Installs a WebHttpClient as the engine's HTTP service; returns it.
WebHttpClient* InstallWebHttp(Engine& engine);

}  // namespace zuno
