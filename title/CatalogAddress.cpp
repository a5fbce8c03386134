/*
 * Decides whether a catalogue address may be used and whether the catalogue is on at all. The
 * check cuts the address into scheme, authority and host, and compares lower-cased copies, so an
 * accepted address keeps its own spelling. A refusal fills only the error text, and success fills
 * only the normalized address.
 */
#include "title/CatalogAddress.h"

#include <cctype>

#include "core/GrownUpSettings.h"

namespace zuno {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Judges the text alone and looks up no name. The digit check turns away a name such as
// 127.0.0.1.example.com, which has the right prefix.
bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return dots == 3;
}

}  // namespace

bool CatalogOn() { return CatalogBuilt() && GrownUpSettings::Current().catalog; }

bool CheckCatalogAddress(const std::string& address, std::string& normalized, std::string& error) {
    const auto sep = address.find("://");
    if (sep == std::string::npos) {
        error = "the catalogue address \"" + address + "\" has no scheme (https://...)";
        return false;
    }
    const std::string scheme = Lower(address.substr(0, sep));
    std::string rest = address.substr(sep + 3);
    const auto slash = rest.find_first_of("/?#");
    std::string authority = Lower(rest.substr(0, slash));
    if (authority.empty() || authority.find('@') != std::string::npos) {
        error = "the catalogue address \"" + address + "\" has no plain host";
        return false;
    }
    std::string host = authority;
    // A bracketed IPv6 host has colons of its own, so it ends at its bracket: [::1]:8765 gives
    // [::1].
    if (host[0] == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (const auto colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (scheme == "http") {
        if (!IsLoopback(host)) {
            error = "the catalogue address \"" + address + "\" must use https (plain http only on this machine's loopback)";
            return false;
        }
    } else if (scheme != "https") {
        error = "the catalogue address \"" + address + "\" must use https";
        return false;
    }
    if (slash != std::string::npos && rest[slash] != '/') {
        error = "the catalogue address \"" + address + "\" may not carry a query or fragment";
        return false;
    }
    // The authority is not empty here, so stripping stops there at the latest and never reaches
    // the scheme's slashes.
    normalized = address;
    while (!normalized.empty() && normalized.back() == '/') normalized.pop_back();
    return true;
}

}  // namespace zuno
