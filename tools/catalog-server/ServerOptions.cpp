/*
 * Turns the command line into ServerOptions, going through the arguments once from left to right.
 * Options not given keep the defaults of the struct, and a repeated one takes its last value.
 * Numbers pass through ReadNumber, which holds each to its own range, and the first mistake ends
 * the parse with a message for the user.
 */
#include "tools/catalog-server/ServerOptions.h"

#include <charconv>
#include <cstring>

namespace zuno::tools {

namespace {

// The whole text must be the number: "80x", " 80", "+80" and an empty text all fail, as does a
// value too large for long long. `out` may already be overwritten when the range check fails, so
// use it only after true.
bool ReadNumber(const char* text, long long low, long long high, long long& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= low && out <= high;
}

}  // namespace

const char* ServerUsage() {
    return "usage: catalog-server --dir DIR [--port N] [--host ADDRESS] [--log]\n"
           "                      [--fail-game] [--fail-icons] [--close] [--delay MS] [--truncate BYTES]\n"
           "                      [--deadline MS]\n"
           "  --dir DIR        folder with catalog.json and the icon files (required)\n"
           "  --port N         port to listen on (default 8765; 0 picks a free one)\n"
           "  --host ADDRESS   address to listen on (default 127.0.0.1)\n"
           "  --log            write a line for every request on standard error\n"
           "  --help           print these options\n"
           "  --fail-game      answer 500 for GET /game\n"
           "  --fail-icons     answer 500 for every GET /container/game/download/NAME\n"
           "  --close          close every connection without an answer\n"
           "  --delay MS       wait MS milliseconds before every answer\n"
           "  --truncate BYTES cut every served file after BYTES bytes (the announced length stays whole)\n"
           "  --deadline MS    cut a connection not served within MS milliseconds (default 10000; plus --delay)\n";
}

bool ParseServerOptions(int argc, char** argv, ServerOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends in the
        // final else, so a closing "--port" is reported as incomplete. A value is taken as it
        // stands, even if it looks like an option: "--dir --log" sets the folder to "--log".
        const bool hasValue = i + 1 < argc;
        long long n = 0;
        // Returns at once, so help works without --dir and whatever follows is not looked at; a
        // mistake before it still fails.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return true;
        }
        if (arg == "--fail-game") o.failGame = true;
        else if (arg == "--log") o.logRequests = true;
        else if (arg == "--fail-icons") o.failIcons = true;
        else if (arg == "--close") o.closeAll = true;
        else if (arg == "--dir" && hasValue) o.dir = argv[++i];
        else if (arg == "--host" && hasValue) o.host = argv[++i];
        else if (arg == "--port" && hasValue) {
            if (!ReadNumber(argv[++i], 0, 65535, n)) { error = "--port wants a number from 0 to 65535"; return false; }
            // The range check above makes this narrowing lossless.
            o.port = static_cast<int>(n);
        } else if (arg == "--delay" && hasValue) {
            if (!ReadNumber(argv[++i], 0, 600000, n)) { error = "--delay wants milliseconds from 0 to 600000"; return false; }
            o.delayMs = static_cast<int>(n);
        } else if (arg == "--deadline" && hasValue) {
            if (!ReadNumber(argv[++i], 100, 600000, n)) { error = "--deadline wants milliseconds from 100 to 600000"; return false; }
            o.deadlineMs = static_cast<int>(n);
        } else if (arg == "--truncate" && hasValue) {
            // 0 is allowed and cuts before the first byte. Negative numbers are refused, so "send
            // everything" is had only by leaving the option out.
            if (!ReadNumber(argv[++i], 0, (1LL << 40), n)) { error = "--truncate wants a number of bytes"; return false; }
            o.truncateAfter = n;
        } else {
            error = "unknown or incomplete option \"" + arg + "\"";
            return false;
        }
    }
    // Checked after the loop because options may come in any order; an empty DIR is refused as
    // well.
    if (o.dir.empty()) {
        error = "--dir DIR is required (the folder that holds catalog.json)";
        return false;
    }
    return true;
}

}  // namespace zuno::tools
