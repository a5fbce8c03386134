// The sprite library of a skinned character, on its root node: the library asset its parts
// draw from, and overrides of single categories and labels on top of it. Setting another
// asset replaces the whole set and drops the overrides. Parts draw through SpriteResolver.
// Depends on the library asset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SpriteLibraryAsset.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class SpriteLibrary : public Component {
public:
    const std::shared_ptr<SpriteLibraryAsset>& GetAsset() const { return asset_; }
    void SetAsset(std::shared_ptr<SpriteLibraryAsset> asset);
    // From now on the part of this category and label draws `sprite` (empty: nothing).
    void AddOverride(std::shared_ptr<Sprite> sprite, const std::string& category, const std::string& label);
    void RemoveOverride(const std::string& category, const std::string& label);
    // The override, else the asset's sprite; `found` tells whether either has the pair.
    std::shared_ptr<Sprite> GetSprite(const std::string& category, const std::string& label, bool* found = nullptr) const;

    static void Describe(Fields<SpriteLibrary>& f);

private:
    struct Override {
        std::string category, label;
        std::shared_ptr<Sprite> sprite;
    };
    std::shared_ptr<SpriteLibraryAsset> asset_;
    std::vector<Override> overrides_;
};

}  // namespace zuno
