#include "platform/backend/web/WebUrlOpener.h"

#include <memory>

extern "C" {
// WebPage.js: 1 opened, 0 refused (not http or https), -1 the browser failed.
int zuno_open_url(const char* address);
}

namespace zuno {

bool WebUrlOpener::Launch(const std::string& address, std::string& error) {
    const int r = zuno_open_url(address.c_str());
    if (r == 0) error = "the page opens only http and https addresses";
    else if (r < 0) error = "the browser did not open a new tab";
    return r > 0;
}

UrlOpener* InstallWebUrlOpener(Engine& engine) { return InstallUrlOpener(engine, std::make_unique<WebUrlOpener>(engine)); }

}  // namespace zuno
