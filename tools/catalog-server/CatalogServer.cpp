#include "tools/catalog-server/CatalogServer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/catalog-server/RequestStream.h"

namespace zuno::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDownloadPrefix = "/container/game/download/";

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

// Sends a served file.
void Serve(httplib::Response& res, std::string body, const char* type) {
    res.status = 200;
    res.set_content(body, type);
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

std::string CatalogRoutes::Answer(const std::string& request, const std::string& ip, int port) {
    RequestStream stream(request, ip, port);
    bool closed = false;
    process_request(stream, true, closed, [](httplib::Request&) {});
    std::string answer = stream.TakeAnswer();
    // The truncate fault: a served file (the only answers with status 200) keeps its whole
    // length in its head but only its first bytes, after which the connection is cut.
    const std::size_t head = answer.find("\r\n\r\n");
    if (truncateAfter_ >= 0 && answer.compare(0, 13, "HTTP/1.1 200 ") == 0 && head != std::string::npos &&
        answer.size() - head - 4 > static_cast<unsigned long long>(truncateAfter_))
        answer.resize(head + 4 + static_cast<std::size_t>(truncateAfter_));
    return answer;
}

std::unique_ptr<CatalogRoutes> MakeCatalogRoutes(const ServerOptions& o) {
    auto svr = std::make_unique<CatalogRoutes>(o.truncateAfter);
    const fs::path dir = o.dir;

    svr->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    if (o.logRequests)
        svr->set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.target.c_str(), res.status);
        });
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
        Serve(res, std::move(body), "application/json");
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
        Serve(res, std::move(body), ContentTypeFor(name));
    });
    return svr;
}

}  // namespace zuno::tools
