/*
 * Keeps the settings text in memory, and registers a given store with the engine under its base
 * type.
 */
#include "platform/services/SettingsStore.h"

#include "platform/engine/Engine.h"

namespace zuno {

SettingsStore::Loaded MemorySettingsStore::Load(std::string& text, std::string&) {
    // The flag tells nothing saved from an empty text saved: after Save("") this returns Ok.
    if (!saved_) return Loaded::Missing;
    text = text_;
    return Loaded::Ok;
}

bool MemorySettingsStore::Save(const std::string& text, std::string&) {
    text_ = text;
    saved_ = true;
    return true;
}

SettingsStore* InstallSettingsStore(Engine& engine, std::unique_ptr<SettingsStore> store) {
    SettingsStore* raw = engine.Own(std::move(store));
    engine.Provide<SettingsStore>(raw);
    return raw;
}

}  // namespace zuno
