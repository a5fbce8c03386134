/*
 * Runs HTTP requests as fetches on the page and reports their outcomes when polled. Start opens a
 * fetch and lists its id beside a weak reference to the request; Poll walks that list, reads what
 * a finished fetch left, closes it and reports through Deliver or Fail. A listed id is closed
 * once, by Poll or by the destructor.
 */
#include "platform/backend/web/WebHttpClient.h"

#include <string>

extern "C" {
// WebHttpClient.js
int zuno_http_start(const char* url, int maxBytes);
int zuno_http_poll(int id, int* status);
int zuno_http_read(int id, int what, char* out, int capacity);
void zuno_http_close(int id);
}

namespace zuno {

namespace {
// zuno_http_poll's answers.
constexpr int kPending = 0;
constexpr int kAnswered = 1;
constexpr int kTooLarge = 3;
// What zuno_http_read copies.
constexpr int kBody = 0;
constexpr int kReason = 1;
constexpr int kError = 2;

std::string Read(int id, int what) {
    // The first call passes no buffer and only learns the length without the terminator: for 5
    // bytes the buffer holds 6 and is cut back to 5.
    const int size = zuno_http_read(id, what, nullptr, 0);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');   // room for the text's terminator
    zuno_http_read(id, what, out.data(), size + 1);
    out.resize(static_cast<std::size_t>(size));
    return out;
}
}  // namespace

WebHttpClient::~WebHttpClient() {
    for (const Transfer& t : transfers_) zuno_http_close(t.id);
}

void WebHttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
    const int id = zuno_http_start(request->Url().c_str(), static_cast<int>(Limits().maxBodyBytes));
    if (id <= 0) {
        Fail(*request, HttpResult::ConnectionError, 0, "this browser cannot fetch");
        return;
    }
    transfers_.push_back({id, request});
}

void WebHttpClient::Poll() {
    for (std::size_t i = 0; i < transfers_.size();) {
        const Transfer t = transfers_[i];
        std::shared_ptr<HttpRequest> request = t.request.lock();
        int status = 0;
        // A request nobody holds counts as answered without asking the page, so it goes straight
        // on to be closed and removed.
        const int state = request ? zuno_http_poll(t.id, &status) : kAnswered;
        if (state == kPending) {
            ++i;
            continue;
        }
        std::string body, reason, error;
        if (request) {
            if (state == kAnswered) body = Read(t.id, kBody);
            reason = Read(t.id, kReason);
            error = Read(t.id, kError);
        }
        zuno_http_close(t.id);
        // The next transfer slides into place i, so i stays. InFlight no longer counts this one
        // while Deliver or Fail runs.
        transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!request) continue;   // dropped: aborted, no answer, no trace
        // An error status outweighs an oversized body: a 404 past the limit is delivered with an
        // empty body, a 200 past it fails as DataError.
        const bool errorStatus = status != 0 && (status < 200 || status > 299);
        if (state == kAnswered || (state == kTooLarge && errorStatus))
            Deliver(*request, status, reason, std::move(body));
        else if (state == kTooLarge)
            Fail(*request, HttpResult::DataError, status, TooLargeText());
        else
            Fail(*request, HttpResult::ConnectionError, status, error);
    }
}

WebHttpClient* InstallWebHttp(Engine& engine) {
    return static_cast<WebHttpClient*>(InstallHttp(engine, std::make_unique<WebHttpClient>(engine)));
}

}  // namespace zuno
