/*
 * Passes pack requests to the page by name and turns the numeric state it reports into a Status.
 */
#include "platform/backend/web/WebPacks.h"

extern "C" {
// WebPacks.js
void zuno_pack_fetch(const char* pack);
int zuno_pack_state(const char* pack, char* error, int errorSize);
}

namespace zuno {

void WebPackFetcher::Start(const std::string& pack) { zuno_pack_fetch(pack.c_str()); }

PackFetcher::Status WebPackFetcher::Poll(const std::string& pack, std::string& error) {
    char text[256] = {};
    const int state = zuno_pack_state(pack.c_str(), text, sizeof text);
    if (state > 0) return Status::In;
    if (state == 0) return Status::Pending;
    // Only a negative state gets here, so error stays untouched while a pack is pending or in.
    error = text;
    return Status::Failed;
}

}  // namespace zuno
