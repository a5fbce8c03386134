#include "platform/backend/native/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"

namespace zuno {

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<HttpRequest> request;
    std::string body;
    std::string reason;              // reason phrase of the last status line
    std::size_t maxBody = 0;         // bytes
    bool overLimit = false;          // the body passed maxBody and was cut off
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(context);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
        t->overLimit = true;
        return 0;   // makes curl end the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* context) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(context);
    const std::size_t n = size * count;
    const std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {   // a status line: "HTTP/1.1 404 Not Found"
        t->reason.clear();
        const auto first = line.find(' ');
        const auto second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        if (second != std::string::npos) {
            t->reason = line.substr(second + 1);
            while (!t->reason.empty() && (t->reason.back() == '\r' || t->reason.back() == '\n')) t->reason.pop_back();
        }
    }
    return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(Engine& engine) : HttpClient(engine) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    while (!transfers_.empty()) Remove(*transfers_.back());
    if (multi_) curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
}

void CurlHttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBody = Limits().maxBodyBytes;
    t->easy = multi_ ? curl_easy_init() : nullptr;
    if (!t->easy) {
        Fail(*request, HttpResult::ConnectionError, 0, "the HTTP client could not start a transfer");
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->Url().c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        Fail(*request, HttpResult::ConnectionError, 0, "the HTTP client could not start a transfer");
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlHttpClient::Poll() {
    if (!multi_) return;
    // A request that nobody holds any more is cancelled.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request.expired()) Remove(*transfers_[i]);
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (t) Finish(*t, static_cast<int>(msg->data.result));
    }
}

void CurlHttpClient::AwaitActivity(int maxMs) {
    if (multi_ && !transfers_.empty()) curl_multi_poll(Multi(multi_), nullptr, 0, std::max(0, maxMs), nullptr);
}

void CurlHttpClient::Finish(Transfer& t, int code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const auto result = static_cast<CURLcode>(code);
    std::string error = t.error[0] ? t.error : curl_easy_strerror(result);
    const bool overLimit = t.overLimit || result == CURLE_FILESIZE_EXCEEDED;
    std::string body = std::move(t.body);
    std::string reason = std::move(t.reason);
    std::shared_ptr<HttpRequest> request = t.request.lock();
    Remove(t);   // t is gone from here on
    if (!request) return;
    const bool errorStatus = status != 0 && (status < 200 || status > 299);
    if (result == CURLE_OK || (overLimit && errorStatus))
        Deliver(*request, static_cast<int>(status), reason, overLimit ? std::string() : std::move(body));
    else if (overLimit)
        Fail(*request, HttpResult::DataError, static_cast<int>(status), TooLargeText());
    else
        Fail(*request, HttpResult::ConnectionError, static_cast<int>(status), error);
}

void CurlHttpClient::Remove(Transfer& t) {
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it != transfers_.end()) transfers_.erase(it);
}

CurlHttpClient* InstallCurlHttp(Engine& engine) {
    return static_cast<CurlHttpClient*>(InstallHttp(engine, std::make_unique<CurlHttpClient>(engine)));
}

}  // namespace zuno
