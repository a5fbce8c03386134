#include "platform/backend/web/WebSettingsStore.h"

#include <cstdlib>

extern "C" {
// WebPage.js: the stored text (malloc'd, freed here) or null; `state` 0 missing, 1 read, -1 refused.
char* zuno_store_load(const char* key, int* state);
// 1 kept, 0 refused (storage off or full).
int zuno_store_save(const char* key, const char* text);
}

namespace zuno {

SettingsStore::Loaded WebSettingsStore::Load(std::string& text, std::string& error) {
    int state = 0;
    char* stored = zuno_store_load(kKey, &state);
    if (state < 0) {
        error = "this browser keeps no local storage for the page";
        return Loaded::Failed;
    }
    if (!stored) return Loaded::Missing;
    text = stored;
    std::free(stored);
    if (text.size() > kMaxBytes) {
        error = "the stored settings are larger than " + std::to_string(kMaxBytes) + " bytes";
        return Loaded::Failed;
    }
    return Loaded::Ok;
}

bool WebSettingsStore::Save(const std::string& text, std::string& error) {
    if (zuno_store_save(kKey, text.c_str()) == 1) return true;
    error = "local storage refused the settings";
    return false;
}

}  // namespace zuno
