/*
 * Turns a JSON object into an item with two sprites, and hooks that parser up to a folder for
 * loading by name. Parsing is all or nothing: a failure fills `error` and returns null, never a
 * half-filled item.
 */
#include "core/DragableSO.h"

#include <initializer_list>
#include <utility>

#include "platform/content/JsonFolder.h"
#include "platform/engine/Engine.h"

namespace zuno {

std::shared_ptr<DragableSO> DragableSO::Parse(const nlohmann::json& j, Assets& assets, std::string& error) {
    // The size test turns away extra keys, so an unknown field is an error instead of being
    // ignored.
    if (!j.is_object() || j.size() != 2 || !j.contains("sprite") || !j.contains("shadow") ||
        !j["sprite"].is_string() || !j["shadow"].is_string()) {
        error = R"(expected {"sprite": "<sprite name>", "shadow": "<sprite name>"})";
        return nullptr;
    }
    auto item = std::make_shared<DragableSO>();
    for (auto [key, slot] : {std::pair{"sprite", &item->sprite}, std::pair{"shadow", &item->shadow}}) {
        const std::string name = j[key].get<std::string>();
        *slot = assets.Get<Sprite>(name);
        if (!*slot) {
            error = std::string(key) + ": no sprite \"" + name + "\"";
            return nullptr;
        }
    }
    return item;
}

void AddItemFolder(Engine& engine, const std::string& folder) {
    AddJsonFolder<DragableSO>(engine.assets, engine.log, folder, "item");
}

}  // namespace zuno
