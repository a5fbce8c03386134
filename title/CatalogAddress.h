// The catalogue service's base address, a setting of the app: the build default, or
// `--catalog URL`, or the web page's `?catalog=`. Plain http is accepted only for loopback
// hosts (the local catalogue server); every other address must be https.
#pragma once

#include <string>

namespace zuno {

#ifndef ZUNO_DEFAULT_CATALOG
#define ZUNO_DEFAULT_CATALOG "http://127.0.0.1:8765"
#endif

// The address the title screen fetches from (provided to the engine as a service).
struct CatalogConfig {
    std::string baseAddress;   // scheme and host (and port, path), no trailing slash; empty: none usable
};

// Whether this build has the catalogue at all (the build option ZUNO_CATALOG): without it the
// game sends no request and the title shows no icons, whatever the settings say.
constexpr bool CatalogBuilt() {
#ifdef ZUNO_NO_CATALOG
    return false;
#else
    return true;
#endif
}
// The catalogue is built and the grown-ups have not switched it off (the setting `catalog`).
bool CatalogOn();

// Checks an address and strips trailing slashes; false with an error text when it may not be used.
bool CheckCatalogAddress(const std::string& address, std::string& normalized, std::string& error);

}  // namespace zuno
