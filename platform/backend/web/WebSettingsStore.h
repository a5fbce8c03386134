// Settings kept in the browser's local storage under one key (kKey), for this page's origin.
// A browser that refuses local storage (some private windows) reads as Failed and keeps
// nothing. Depends on SettingsStore; the page side is WebPage.js.
#pragma once

#include "platform/services/SettingsStore.h"

namespace zuno {

class WebSettingsStore : public SettingsStore {
public:
    static constexpr const char* kKey = "zuno.settings";

    Loaded Load(std::string& text, std::string& error) override;
    bool Save(const std::string& text, std::string& error) override;
    std::string Where() const override { return "local storage"; }
};

}  // namespace zuno
