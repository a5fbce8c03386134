/*
 * Runs GET requests on one curl multi handle, from Start to a single Deliver or Fail. Start queues
 * a request until the library's fate is known, then Begin wraps it in a Transfer and hands it to
 * curl. Poll takes over the loaded library, drops abandoned requests, lets curl work and passes
 * each completed transfer to Finish. The callbacks fill the Transfer from inside multiPerform, so
 * they run on the thread that calls Poll.
 */
#include "platform/backend/native/CurlHttpClient.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/backend/native/CurlLibrary.h"
#include "platform/engine/Engine.h"

namespace zuno {

// Stays at one heap address from Begin to Remove, because curl keeps raw pointers to it. The
// request is held weakly, so a caller cancels by letting go of it.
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
    // The chunk that would pass the limit is dropped whole: with maxBody 1000 and 900 bytes held,
    // 100 more are accepted, but 200 more end the transfer.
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
    // Each response of a redirect chain has its own status line, so the reason starts afresh here.
    // In the example the spaces are at 8 and 12, and the text from 13 on is kept; without a second
    // space the reason stays empty.
    if (line.rfind("HTTP/", 0) == 0) {   // a status line: "HTTP/1.1 404 Not Found"
        t->reason.clear();
        const auto first = line.find(' ');
        const auto second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        if (second != std::string::npos) {
            t->reason = line.substr(second + 1);
            while (!t->reason.empty() && (t->reason.back() == '\r' || t->reason.back() == '\n')) t->reason.pop_back();
        }
    }
    // Any other count would make curl abort the transfer.
    return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(Engine& engine, Loading loading, Loader loader)
    : HttpClient(engine), loader_(loader ? std::move(loader) : Loader(LoadCurl)) {
    if (loading == Loading::Now) TakeLibrary(Load());
}

// Reads only loader_ and returns its outcome by value, so it can run on the helper thread; the
// members are changed later, in TakeLibrary.
CurlHttpClient::Loaded CurlHttpClient::Load() const {
    Loaded l;
    l.api = loader_(l.error);
    return l;
}

CurlHttpClient::~CurlHttpClient() {
    // The helper thread uses this object, so it has to end first. Its result is not taken over:
    // api_ and multi_ stay null and there are no transfers to remove.
    if (loading_.valid()) loading_.wait();
    while (!transfers_.empty()) Remove(*transfers_.back());
    if (multi_) api_->multiCleanup(Multi(multi_));
}

void CurlHttpClient::LoadInBackground() {
    if (api_ || !loadError_.empty() || loading_.valid()) return;
    loading_ = std::async(std::launch::async, [this] { return Load(); });
}

// libcurl is in (or will never be): the waiting requests start, or fail with the reason.
void CurlHttpClient::TakeLibrary(Loaded loaded) {
    api_ = loaded.api;
    if (api_) multi_ = api_->multiInit();
    else {
        // The fixed text keeps loadError_ non-empty even when the loader gives no reason; Start
        // and LoadInBackground take a non-empty text as the sign of failure.
        loadError_ = "the HTTP client could not load libcurl (" + loaded.error + ")";
        GetEngine().log.Write(loadError_ + ": every web request fails");
    }
    std::vector<std::weak_ptr<HttpRequest>> waiting;
    // Either api_ or loadError_ is set by now, so Start cannot put these requests back in the
    // queue.
    waiting.swap(waiting_);
    for (const auto& w : waiting)
        if (auto request = w.lock()) Start(request);
}

void CurlHttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
    if (!api_ && loadError_.empty()) waiting_.push_back(request);
    else if (!api_) Fail(*request, HttpResult::ConnectionError, 0, loadError_);
    else Begin(request);
}

void CurlHttpClient::Begin(const std::shared_ptr<HttpRequest>& request) {
    const CurlApi& curl = *api_;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBody = Limits().maxBodyBytes;
    // If multiInit failed, api_ is set but multi_ is null; such requests take the failure path
    // below.
    t->easy = multi_ ? curl.easyInit() : nullptr;
    if (!t->easy) {
        Fail(*request, HttpResult::ConnectionError, 0, "the HTTP client could not start a transfer");
        return;
    }
    CURL* e = t->easy;
    const auto set = curl.easySetopt;
    set(e, CURLOPT_URL, request->Url().c_str());
    set(e, CURLOPT_HTTPGET, 1L);
    set(e, CURLOPT_PROTOCOLS_STR, "http,https");
    set(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(e, CURLOPT_FOLLOWLOCATION, 1L);
    set(e, CURLOPT_MAXREDIRS, 5L);
    set(e, CURLOPT_NOSIGNAL, 1L);
    set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    set(e, CURLOPT_WRITEFUNCTION, OnBody);
    set(e, CURLOPT_WRITEDATA, t.get());
    set(e, CURLOPT_HEADERFUNCTION, OnHeader);
    set(e, CURLOPT_HEADERDATA, t.get());
    set(e, CURLOPT_ERRORBUFFER, t->error);
    set(e, CURLOPT_PRIVATE, t.get());
    // Until this succeeds the transfer is not in transfers_, so the failure path frees the easy
    // handle itself rather than through Remove.
    if (curl.multiAddHandle(Multi(multi_), e) != CURLM_OK) {
        curl.easyCleanup(e);
        Fail(*request, HttpResult::ConnectionError, 0, "the HTTP client could not start a transfer");
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlHttpClient::Poll() {
    // A zero wait only asks whether the helper is done. get() leaves the future invalid, so the
    // library is taken over once.
    if (loading_.valid() && loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeLibrary(loading_.get());
    // A request that nobody holds any more is forgotten if it still waits for libcurl, and
    // its transfer cancelled if it runs.
    std::erase_if(waiting_, [](const auto& w) { return w.expired(); });
    if (!multi_) return;
    // Runs backwards because Remove erases from the vector; the indexes still to come do not
    // shift.
    for (std::size_t i = transfers_.size(); i-- > 0;)
        if (transfers_[i]->request.expired()) Remove(*transfers_[i]);
    if (transfers_.empty()) return;
    int running = 0;
    api_->multiPerform(Multi(multi_), &running);
    int left = 0;
    // Finish removes the easy handle, after which curl's message is no longer valid; everything
    // needed from msg is read before that call.
    while (CURLMsg* msg = api_->multiInfoRead(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        api_->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (t) Finish(*t, static_cast<int>(msg->data.result));
    }
}

// Waits for the helper thread while it is loading, otherwise for network activity; returns at once
// when there is neither. A negative maxMs counts as 0.
void CurlHttpClient::AwaitActivity(int maxMs) {
    if (loading_.valid()) loading_.wait_for(std::chrono::milliseconds(std::max(0, maxMs)));
    else if (multi_ && !transfers_.empty())
        api_->multiPoll(Multi(multi_), nullptr, 0, std::max(0, maxMs), nullptr);
}

void CurlHttpClient::Finish(Transfer& t, int code) {
    long status = 0;
    api_->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const auto result = static_cast<CURLcode>(code);
    // curl does not fill the error buffer for every failure; the general text for the code stands
    // in then.
    std::string error = t.error[0] ? t.error : api_->easyStrerror(result);
    // The limit shows in two ways: OnBody counted too many bytes, or curl refused a length
    // announced as too large.
    const bool overLimit = t.overLimit || result == CURLE_FILESIZE_EXCEEDED;
    std::string body = std::move(t.body);
    std::string reason = std::move(t.reason);
    std::shared_ptr<HttpRequest> request = t.request.lock();
    // What is still needed was moved or copied out above, and the request is locked so that it
    // lives through Deliver or Fail.
    Remove(t);   // t is gone from here on
    if (!request) return;
    const bool errorStatus = status != 0 && (status < 200 || status > 299);
    // An oversized error page still counts as an answer: a 404 is delivered as 404 with an empty
    // body, while a 200 over the limit fails as a data error.
    if (result == CURLE_OK || (overLimit && errorStatus))
        Deliver(*request, static_cast<int>(status), reason, overLimit ? std::string() : std::move(body));
    else if (overLimit)
        Fail(*request, HttpResult::DataError, static_cast<int>(status), TooLargeText());
    else
        Fail(*request, HttpResult::ConnectionError, static_cast<int>(status), error);
}

// The easy handle leaves the multi handle before it is freed, as curl requires. The erase destroys
// the Transfer, so the caller's reference is dead on return.
void CurlHttpClient::Remove(Transfer& t) {
    api_->multiRemoveHandle(Multi(multi_), t.easy);
    api_->easyCleanup(t.easy);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; });
    if (it != transfers_.end()) transfers_.erase(it);
}

CurlHttpClient* InstallCurlHttp(Engine& engine, CurlHttpClient::Loading loading, CurlHttpClient::Loader loader) {
    return static_cast<CurlHttpClient*>(
        InstallHttp(engine, std::make_unique<CurlHttpClient>(engine, loading, std::move(loader))));
}

}  // namespace zuno
