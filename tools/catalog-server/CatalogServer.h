// The local catalogue server's answers: GET /game with the folder's catalog.json and
// GET /container/game/download/NAME with the file NAME of that folder, nothing else.
// NAME must be a plain file name (letters, digits, '.', '-', '_', not starting with a dot,
// no "..", not %-encoded) of a regular file directly in the folder; anything else is 404.
// Every answer carries Access-Control-Allow-Origin: * so that the browser build may read it.
// The routes answer a request that has arrived whole, in memory, on a worker thread: the
// waiting on the network (deadlines, slow clients, the delay and close faults) is the
// connection loop's (ConnectionLoop.h).
// Depends on cpp-httplib (its request parsing and routing), RequestStream and ServerOptions.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <httplib.h>

#include "tools/catalog-server/ServerOptions.h"

namespace zuno::tools {

// True for a name the server may serve from its folder.
bool IsPlainFileName(std::string_view name);
// Content type for a served file, by its extension.
const char* ContentTypeFor(std::string_view name);

// The routes and the answer faults (fail, truncate) of the options.
class CatalogRoutes : public httplib::Server {
public:
    explicit CatalogRoutes(long long truncateAfter) : truncateAfter_(truncateAfter) {}
    // The whole answer to the request's bytes, from a client at ip:port; with the truncate
    // fault only its first part (the connection is closed after every answer in any case).
    std::string Answer(const std::string& request, const std::string& ip, int port);

private:
    long long truncateAfter_;   // bytes of a served body kept; < 0: all
};

std::unique_ptr<CatalogRoutes> MakeCatalogRoutes(const ServerOptions& options);

}  // namespace zuno::tools
