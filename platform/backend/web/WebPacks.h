// Content packs in the browser: the page fetches a pack (page.js, window.zuno.fetchPack) and
// WebPacks.js unpacks its files into /content, where the asset folders read them. The boot
// pack is unpacked before the program starts. Depends on ScenePacks' PackFetcher.
#pragma once

#include "platform/engine/ScenePacks.h"

namespace zuno {

class WebPackFetcher : public PackFetcher {
public:
    void Start(const std::string& pack) override;
    Status Poll(const std::string& pack, std::string& error) override;
};

}  // namespace zuno
