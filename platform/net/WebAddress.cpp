/*
 * Accepts an address by its scheme and the single character after it; the rest of the address is
 * not examined.
 */
#include "platform/net/WebAddress.h"

#include <cctype>

namespace zuno {

namespace {

// `prefix` must be given in lower case, since only the characters of `s` are lowered before
// comparing.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "http://")) rest = 7;
    else if (StartsWithNoCase(address, "https://")) rest = 8;
    else return false;
    // A host must follow: "http://" alone or "http:///path" names no server.
    return rest < address.size() && address[rest] != '/' && address[rest] != '?' && address[rest] != '#';
}

}  // namespace zuno
