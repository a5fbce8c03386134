/*
 * Turns a JSON object into a two-level map from category and label to sprite, and looks sprites up
 * in it. Parse is all or nothing: the first fault fills the error and returns null, so a library
 * it returns holds no null sprites.
 */
#include "platform/anim/SpriteLibraryAsset.h"

namespace zuno {

std::shared_ptr<Sprite> SpriteLibraryAsset::Find(const std::string& category, const std::string& label) const {
    auto c = categories.find(category);
    if (c == categories.end()) return nullptr;
    auto l = c->second.find(label);
    return l == c->second.end() ? nullptr : l->second;
}

std::shared_ptr<SpriteLibraryAsset> SpriteLibraryAsset::Parse(const nlohmann::json& j, Assets& assets,
                                                              std::string& error) {
    // The checks run left to right: contains must come before the const lookup, which needs the
    // key to exist. The size test refuses any further top-level key.
    if (!j.is_object() || !j.contains("categories") || !j["categories"].is_object() || j.size() != 1) {
        error = "expected {\"categories\": {\"<category>\": {\"<label>\": \"<sprite name>\"}}}";
        return nullptr;
    }
    auto lib = std::make_shared<SpriteLibraryAsset>();
    for (auto c = j["categories"].begin(); c != j["categories"].end(); ++c) {
        if (!c.value().is_object()) {
            error = "category \"" + c.key() + "\": expected an object of label to sprite name";
            return nullptr;
        }
        for (auto l = c.value().begin(); l != c.value().end(); ++l) {
            const std::string where = "category \"" + c.key() + "\", label \"" + l.key() + "\": ";
            if (!l.value().is_string()) {
                error = where + "expected a sprite name";
                return nullptr;
            }
            auto sprite = assets.Get<Sprite>(l.value().get<std::string>());
            if (!sprite) {
                error = where + "no sprite \"" + l.value().get<std::string>() + "\"";
                return nullptr;
            }
            // The category's entry is made by its first label, so a category with no labels is
            // accepted but leaves no entry.
            lib->categories[c.key()][l.key()] = std::move(sprite);
        }
    }
    return lib;
}

}  // namespace zuno
