/*
 * Takes a request from its address check to one final result and one trace event. Get hands a
 * valid address to Start, and the transfer's outcome comes back through Deliver or Fail. Text
 * finishes there, while an image goes on through Decode, either at once or by way of a worker
 * whose results FinishDecodes collects in a later frame. Each path ends in Finish, after the
 * request's fields are set.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/net/ImageWorker.h"
#include "platform/net/WebAddress.h"
#include "platform/render/ImageDecode.h"
#include "platform/engine/PollSystem.h"

namespace zuno {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Pending: return "pending";
        case HttpResult::Ok: return "ok";
        case HttpResult::ConnectionError: return "connection-error";
        case HttpResult::ProtocolError: return "protocol-error";
        case HttpResult::DataError: return "data-error";
    }
    return "pending";
}

HttpClient::HttpClient(Engine& engine) : engine_(&engine) {}

// Defined here because deleting worker_ needs the complete ImageWorker type.
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::GetText(const std::string& url) { return Get(url, HttpRequest::Kind::Text); }

std::shared_ptr<HttpRequest> HttpClient::GetImage(const std::string& url, ImageFit fit) {
    return Get(url, HttpRequest::Kind::Image, fit);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpRequest::Kind kind, ImageFit fit) {
    auto request = std::make_shared<HttpRequest>(url, kind, fit);
    // A refused address still yields a request, already failed and traced with status 0, so the
    // caller reads the error from it as from any other.
    if (!IsWebAddress(url)) {
        Fail(*request, HttpResult::ConnectionError, 0,
             "\"" + url + "\" is not an http or https address; only those are fetched");
        return request;
    }
    Start(request);
    return request;
}

std::string HttpClient::TooLargeText() const {
    return "the response is larger than the limit of " + std::to_string(limits_.maxBodyBytes) + " bytes";
}

// Checks run in order: status, size, then kind. Status 404 with reason "Not Found" gives a
// ProtocolError reading "HTTP 404 Not Found"; an empty reason leaves "HTTP 404".
void HttpClient::Deliver(HttpRequest& request, int status, const std::string& reason, std::string body) {
    if (request.Done()) return;
    request.status_ = status;
    if (status < 200 || status > 299) {
        request.result_ = HttpResult::ProtocolError;
        request.error_ = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
        // The body of a failed text answer is kept for the caller, but only within the size limit;
        // an image request gets none.
        if (request.kind_ == HttpRequest::Kind::Text && body.size() <= limits_.maxBodyBytes) request.text_ = std::move(body);
    } else if (body.size() > limits_.maxBodyBytes) {
        request.result_ = HttpResult::DataError;
        request.error_ = TooLargeText();
    } else if (request.kind_ == HttpRequest::Kind::Image) {
        Decode(request, std::move(body));
        // Decode calls Finish itself, now or later, so falling through would trace the request
        // twice.
        return;
    } else {
        request.result_ = HttpResult::Ok;
        request.text_ = std::move(body);
    }
    Finish(request);
}

void HttpClient::Decode(HttpRequest& request, std::string body) {
    const ImageLimits limits{limits_.maxImageSide, limits_.maxImagePixels, request.fit_};
    if (!decodeOnWorker_) {
        request.texture_ = DecodeImage(body.data(), body.size(), limits, request.error_, &request.sourceWidth_,
                                       &request.sourceHeight_);
        request.result_ = request.texture_ ? HttpResult::Ok : HttpResult::DataError;
        Finish(request);
        return;
    }
    // The request stays pending until FinishDecodes sees its pixels.
    if (!worker_) worker_ = std::make_unique<ImageWorker>();
    const std::uint64_t id = nextJob_++;
    // Only a weak reference is kept, so a caller that drops its request is not held up by the
    // decode. weak_from_this needs the request to be held by a shared_ptr, as Get makes it.
    decoding_.emplace_back(id, request.weak_from_this());
    worker_->Submit(id, std::move(body), limits);
}

void HttpClient::FinishDecodes() {
    if (!worker_) return;
    for (ImageWorker::Result& r : worker_->TakeFinished()) {
        auto it = std::find_if(decoding_.begin(), decoding_.end(), [&](const auto& d) { return d.first == r.id; });
        // Results are matched by job id, not by order.
        if (it == decoding_.end()) continue;
        std::shared_ptr<HttpRequest> request = it->second.lock();
        decoding_.erase(it);
        if (!request || request->Done()) continue;   // dropped meanwhile: nobody waits for it
        if (r.ok) {
            request->sourceWidth_ = r.pixels.sourceWidth;
            request->sourceHeight_ = r.pixels.sourceHeight;
            request->texture_ = std::make_shared<Texture>(r.pixels.width, r.pixels.height, std::move(r.pixels.rgba));
            request->result_ = HttpResult::Ok;
        } else {
            request->error_ = std::move(r.error);
            request->result_ = HttpResult::DataError;
        }
        Finish(*request);
    }
}

// A decode whose request was dropped still counts until FinishDecodes takes its result.
bool HttpClient::Busy() const { return InFlight() > 0 || !decoding_.empty(); }

// Waits on transfers while any are in flight, otherwise on the worker; with neither it returns at
// once.
void HttpClient::AwaitNews(int maxMs) {
    if (InFlight() > 0) AwaitActivity(maxMs);
    else if (worker_ && !decoding_.empty()) worker_->AwaitFinished(maxMs);
}

void HttpClient::Fail(HttpRequest& request, HttpResult result, int status, std::string error) {
    if (request.Done()) return;
    // A failure can't end as Pending or Ok: either becomes ConnectionError.
    request.result_ = result == HttpResult::Pending || result == HttpResult::Ok ? HttpResult::ConnectionError : result;
    request.status_ = status;
    request.error_ = error.empty() ? "the request failed" : std::move(error);
    Finish(request);
}

void HttpClient::Finish(HttpRequest& request) {
    nlohmann::json fields = {{"url", request.url_}, {"result", HttpResultName(request.result_)}, {"status", request.status_}};
    if (!request.error_.empty()) fields["error"] = request.error_;
    engine_->trace.Emit("http", fields);
}

namespace {
// Finishes decoded images in the input step, just before the client's poll: an image whose
// bytes arrive in a frame is decoded off that frame and finishes in a later one.
class DecodeCollector : public System {
public:
    explicit DecodeCollector(HttpClient& client) : client_(&client) {}
    void Input(Engine&) override { client_->FinishDecodes(); }

private:
    HttpClient* client_;
};
}  // namespace

HttpClient* InstallHttp(Engine& engine, std::unique_ptr<HttpClient> client) {
    // Added before the client's poll system, since systems run in the order they are added. The
    // reference stays valid after the move below, which passes on ownership without moving the
    // client itself.
    engine.AddSystem(engine.Own(std::make_unique<DecodeCollector>(*client)));
    return InstallPolled<HttpClient>(engine, std::move(client));
}

}  // namespace zuno
