// The local catalogue server: answers GET /game with the folder's catalog.json and
// GET /container/game/download/NAME with the file NAME of that folder, nothing else.
// NAME must be a plain file name (letters, digits, '.', '-', '_', not starting with a dot,
// no "..", not %-encoded) of a regular file directly in the folder; anything else is 404.
// Every answer carries Access-Control-Allow-Origin: * so that the browser build may read it.
// Each connection has an overall deadline (ServerOptions::deadlineMs, plus any --delay), after
// which it is cut, so that slow clients cannot hold the workers (64) and starve the others.
// Depends on cpp-httplib and ServerOptions.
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
// A server with the routes and faults of `options` set up, not yet listening.
std::unique_ptr<httplib::Server> MakeCatalogServer(const ServerOptions& options);

}  // namespace zuno::tools
