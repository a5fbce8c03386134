// Opening an address in the browser: a new tab with no way back to the game (noopener,
// noreferrer), for http and https addresses only (checked here as well as by UrlOpener).
// Browsers open tabs only shortly after a touch, which is when the game asks.
// Depends on UrlOpener; the page side is WebPage.js.
#pragma once

#include "platform/services/UrlOpener.h"

namespace zuno {

class WebUrlOpener : public UrlOpener {
public:
    using UrlOpener::UrlOpener;

protected:
    bool Launch(const std::string& address, std::string& error) override;
};

UrlOpener* InstallWebUrlOpener(Engine& engine);

}  // namespace zuno
