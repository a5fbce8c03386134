#include "tools/catalog-server/CatalogServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/catalog-server/DeadlineStream.h"

namespace zuno::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDownloadPrefix = "/container/game/download/";
// Workers for connections: more than a handful of slow clients may hold at once.
constexpr std::size_t kWorkers = 64;

// A server whose every connection has an overall deadline: a slow client holds a worker
// for that long at most, however it trickles its bytes. One request per connection.
class DeadlineServer : public httplib::Server {
public:
    explicit DeadlineServer(std::chrono::milliseconds limit) : limit_(limit) {}

private:
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock, DeadlineStream::Clock::now() + limit_);
        bool closed = false;
        const bool ok = process_request(stream, true, closed, [](httplib::Request&) {});
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
    std::chrono::milliseconds limit_;
};

// A server that reads each request and then closes the connection without answering: the
// client sees the peer hang up, as with a server that crashed mid-request.
class ClosingServer : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override {
        pollfd p{sock, POLLIN, 0};
        if (::poll(&p, 1, 2000) > 0) {
            char buffer[8192];
            (void)::recv(sock, buffer, sizeof buffer, 0);
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return true;
    }
};

bool ReadFile(const fs::path& path, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content("not found\n", "text/plain");
}

// Sends a served file, or with the truncate fault only its first bytes, after which the
// connection is cut although the whole length was announced.
void Serve(httplib::Response& res, std::string body, const char* type, long long truncateAfter) {
    res.status = 200;
    if (truncateAfter < 0 || static_cast<unsigned long long>(truncateAfter) >= body.size()) {
        res.set_content(body, type);
        return;
    }
    auto data = std::make_shared<std::string>(std::move(body));
    const auto cut = static_cast<std::size_t>(truncateAfter);
    res.set_content_provider(data->size(), type, [data, cut](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        if (offset >= cut) return false;
        sink.write(data->data() + offset, std::min(length, cut - offset));
        return true;
    });
}

// The name as the client sent it, before the server decoded %-escapes; empty when the
// request's target is not a download path.
std::string RawDownloadName(const std::string& target) {
    const std::string path = target.substr(0, target.find('?'));
    if (path.compare(0, kDownloadPrefix.size(), kDownloadPrefix) != 0) return {};
    return path.substr(kDownloadPrefix.size());
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

const char* ContentTypeFor(std::string_view name) {
    const auto dot = name.rfind('.');
    std::string ext(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "gif") return "image/gif";
    if (ext == "webp") return "image/webp";
    if (ext == "bmp") return "image/bmp";
    if (ext == "json") return "application/json";
    return "application/octet-stream";
}

std::unique_ptr<httplib::Server> MakeCatalogServer(const ServerOptions& o) {
    // A deliberate delay comes on top of the deadline, so that it still gets answered.
    const std::chrono::milliseconds limit(static_cast<long long>(o.deadlineMs) + o.delayMs);
    std::unique_ptr<httplib::Server> svr =
        o.closeAll ? std::unique_ptr<httplib::Server>(std::make_unique<ClosingServer>())
                   : std::make_unique<DeadlineServer>(limit);
    svr->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    const fs::path dir = o.dir;

    svr->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    // One request per connection: no idle connection holds a worker, so a stop is prompt.
    svr->set_keep_alive_max_count(1);
    if (o.logRequests)
        svr->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.target.c_str(), res.status);
        });
    if (o.delayMs > 0) {
        const int delay = o.delayMs;
        svr->set_pre_routing_handler([delay](const httplib::Request&, httplib::Response&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    svr->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content("error " + std::to_string(res.status) + "\n", "text/plain");
    });

    svr->Get("/game", [o, dir](const httplib::Request&, httplib::Response& res) {
        if (o.failGame) {
            res.status = 500;
            res.set_content("catalogue failure switched on\n", "text/plain");
            return;
        }
        std::string body;
        if (!ReadFile(dir / "catalog.json", body)) return NotFound(res);
        Serve(res, std::move(body), "application/json", o.truncateAfter);
    });

    svr->Get("/container/game/download/(.*)", [o, dir](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches.size() > 1 ? req.matches[1].str() : std::string();
        // The raw name must be the decoded one: an escaped name is refused, not decoded.
        if (RawDownloadName(req.target) != name || !IsPlainFileName(name)) return NotFound(res);
        if (o.failIcons) {
            res.status = 500;
            res.set_content("icon failure switched on\n", "text/plain");
            return;
        }
        std::string body;
        if (!ReadFile(dir / name, body)) return NotFound(res);
        Serve(res, std::move(body), ContentTypeFor(name), o.truncateAfter);
    });
    return svr;
}

}  // namespace zuno::tools
