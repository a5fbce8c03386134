#include "core/DragableSO.h"

#include <fstream>

#include "platform/engine/Engine.h"

namespace zuno {

std::shared_ptr<DragableSO> DragableSO::Parse(const nlohmann::json& j, Assets& assets, std::string& error) {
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
    Engine* e = &engine;
    engine.assets.AddResolver([e, folder](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        if (type != std::type_index(typeid(DragableSO))) return nullptr;
        const std::string path = folder + "/" + name + ".json";
        std::ifstream in(path);
        if (!in) return nullptr;   // not ours: another resolver may have it
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        std::string error = "not valid JSON";
        auto item = j.is_discarded() ? nullptr : DragableSO::Parse(j, e->assets, error);
        if (!item) e->log.Error("item \"" + name + "\": " + path + ": " + error);
        return item;
    });
}

}  // namespace zuno
