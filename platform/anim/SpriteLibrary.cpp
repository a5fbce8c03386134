/*
 * Looks up a sprite by category and label, first among the overrides and then in the asset.
 * AddOverride replaces an existing entry for a pair, so the list holds at most one per pair and
 * the first match settles a lookup.
 */
#include "platform/anim/SpriteLibrary.h"

#include <algorithm>

namespace zuno {

void SpriteLibrary::Describe(Fields<SpriteLibrary>& f) { f.Field("asset", &SpriteLibrary::asset_); }

void SpriteLibrary::SetAsset(std::shared_ptr<SpriteLibraryAsset> asset) {
    asset_ = std::move(asset);
    overrides_.clear();
}

void SpriteLibrary::AddOverride(std::shared_ptr<Sprite> sprite, const std::string& category, const std::string& label) {
    for (Override& o : overrides_)
        if (o.category == category && o.label == label) {
            o.sprite = std::move(sprite);
            return;
        }
    overrides_.push_back({category, label, std::move(sprite)});
}

// Later lookups of the pair fall back to the asset. Without such an override nothing changes.
void SpriteLibrary::RemoveOverride(const std::string& category, const std::string& label) {
    overrides_.erase(std::remove_if(overrides_.begin(), overrides_.end(),
                                    [&](const Override& o) { return o.category == category && o.label == label; }),
                     overrides_.end());
}

std::shared_ptr<Sprite> SpriteLibrary::GetSprite(const std::string& category, const std::string& label,
                                                 bool* found) const {
    for (const Override& o : overrides_)
        if (o.category == category && o.label == label) {
            // True even when the override's sprite is null: this lets a caller tell a part emptied
            // on purpose from a pair that is missing.
            if (found) *found = true;
            return o.sprite;
        }
    auto s = asset_ ? asset_->Find(category, label) : nullptr;
    if (found) *found = s != nullptr;
    return s;
}

}  // namespace zuno
