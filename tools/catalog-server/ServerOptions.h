// Command line of the catalogue server: where it listens, which folder it serves and the
// faults it can be told to make for tests. Depends on the standard library only.
#pragma once

#include <string>

namespace zuno::tools {

struct ServerOptions {
    std::string host = "127.0.0.1";   // address to listen on
    int port = 8765;                  // 0: any free port (printed on the first line of stdout)
    std::string dir;                  // the folder with catalog.json and the icon files
    bool failGame = false;            // answer 500 for /game
    bool failIcons = false;           // answer 500 for every download
    bool closeAll = false;            // read each request, then close the connection without an answer
    int delayMs = 0;                  // milliseconds to wait before each answer
    int deadlineMs = 10000;           // milliseconds a connection may take in all (plus delayMs)
    long long truncateAfter = -1;     // bytes of a served body to send before the connection is cut; < 0: all
    bool logRequests = false;         // --log: one line per request on standard error
    bool help = false;                // --help: print the options and stop
};

// Reads argv into `options`; on a bad command line returns false with `error` set.
bool ParseServerOptions(int argc, char** argv, ServerOptions& options, std::string& error);

// The usage text printed on a bad command line.
const char* ServerUsage();

}  // namespace zuno::tools
