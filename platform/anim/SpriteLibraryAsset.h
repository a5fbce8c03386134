// A sprite library: the sprites a skinned character's parts draw, by category and label
// ("Leg L" / "Leg L"). Loaded from JSON (format in docs/animation.md). Depends on sprites
// and the asset registry.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/render/Texture.h"

namespace zuno {

class SpriteLibraryAsset : public Asset {
public:
    using Labels = std::map<std::string, std::shared_ptr<Sprite>>;
    std::map<std::string, Labels> categories;

    // The sprite of a category and label; nullptr when the library has none.
    std::shared_ptr<Sprite> Find(const std::string& category, const std::string& label) const;
    // {"categories": {"<category>": {"<label>": "<sprite name>"}}}; sprites come from `assets`.
    static std::shared_ptr<SpriteLibraryAsset> Parse(const nlohmann::json& j, Assets& assets, std::string& error);
};

}  // namespace zuno
