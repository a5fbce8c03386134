#include "platform/net/HttpClient.h"

#include "platform/engine/Engine.h"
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

std::shared_ptr<HttpRequest> HttpClient::GetText(const std::string& url) { return Get(url, HttpRequest::Kind::Text); }

std::shared_ptr<HttpRequest> HttpClient::GetImage(const std::string& url) { return Get(url, HttpRequest::Kind::Image); }

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpRequest::Kind kind) {
    auto request = std::make_shared<HttpRequest>(url, kind);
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

void HttpClient::Deliver(HttpRequest& request, int status, const std::string& reason, std::string body) {
    if (request.Done()) return;
    request.status_ = status;
    if (status < 200 || status > 299) {
        request.result_ = HttpResult::ProtocolError;
        request.error_ = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
        if (request.kind_ == HttpRequest::Kind::Text && body.size() <= limits_.maxBodyBytes) request.text_ = std::move(body);
    } else if (body.size() > limits_.maxBodyBytes) {
        request.result_ = HttpResult::DataError;
        request.error_ = TooLargeText();
    } else if (request.kind_ == HttpRequest::Kind::Image) {
        request.texture_ = DecodeImage(body.data(), body.size(), limits_.maxImageSide, request.error_);
        request.result_ = request.texture_ ? HttpResult::Ok : HttpResult::DataError;
    } else {
        request.result_ = HttpResult::Ok;
        request.text_ = std::move(body);
    }
    Finish(request);
}

void HttpClient::Fail(HttpRequest& request, HttpResult result, int status, std::string error) {
    if (request.Done()) return;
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

HttpClient* InstallHttp(Engine& engine, std::unique_ptr<HttpClient> client) {
    return InstallPolled<HttpClient>(engine, std::move(client));
}

}  // namespace zuno
