// One HTTP GET as the app sees it: made by HttpClient::GetText or GetImage, then polled
// (Done, Result) by a timed sequence. The request changes state only while the frame loop
// polls the client (the input step), never from a callback in the middle of the app's code.
// Dropping the last reference to a request that is still running cancels its transfer.
//
//   auto req = Service<HttpClient>()->GetText(base + "/game");
//   co_await WaitForRequest(req);
//   if (!req->Ok()) LogLine("Error: " + req->Error());
//
// Depends on the sequence waits and on Texture.
#pragma once

#include <memory>
#include <string>

#include "platform/render/ImageDecode.h"
#include "platform/render/Texture.h"
#include "platform/sequence/Sequence.h"

namespace zuno {

enum class HttpResult {
    Pending,           // not finished yet
    Ok,                // a 2xx answer, its body read (and for an image, decoded)
    ConnectionError,   // no complete answer: unreachable, refused, cut off, not a web address
    ProtocolError,     // the server answered with a status outside 200-299
    DataError,         // an answer arrived but could not be used: too large, not a decodable image
};

// The word the trace writes for a result: "ok", "connection-error", "protocol-error",
// "data-error" ("pending" before the end).
const char* HttpResultName(HttpResult result);

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    enum class Kind { Text, Image };
    HttpRequest(std::string url, Kind kind, ImageFit fit = {}) : url_(std::move(url)), kind_(kind), fit_(fit) {}

    const std::string& Url() const { return url_; }
    Kind GetKind() const { return kind_; }
    bool Done() const { return result_ != HttpResult::Pending; }
    bool Ok() const { return result_ == HttpResult::Ok; }
    HttpResult Result() const { return result_; }
    int Status() const { return status_; }                      // HTTP status; 0 when none arrived
    const std::string& Error() const { return error_; }         // empty unless it failed
    const std::string& Text() const { return text_; }           // the body of a text request (also of an error status)
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }   // an image request that is Ok
    // An image request that is Ok: the picture's size as it was sent, before it was fitted.
    int SourceWidth() const { return sourceWidth_; }
    int SourceHeight() const { return sourceHeight_; }

private:
    friend class HttpClient;
    std::string url_;
    Kind kind_;
    ImageFit fit_;                 // an image request: the most its texture keeps
    HttpResult result_ = HttpResult::Pending;
    int status_ = 0;
    std::string error_;
    std::string text_;
    std::shared_ptr<Texture> texture_;
    int sourceWidth_ = 0, sourceHeight_ = 0;
};

// A wait for a timed sequence: resumes once the request has finished, whatever its result.
// It keeps the request alive while the sequence waits.
inline WaitUntil WaitForRequest(std::shared_ptr<HttpRequest> request) {
    return WaitUntil([request] { return !request || request->Done(); });
}

}  // namespace zuno
