// An item asset: one kind of drag-and-drop item, its picture and the picture of its outline
// (shadow), which games show where the item belongs. Loaded by name from a folder of JSON
// files, "<folder>/<name>.json":
//   { "sprite": "<sprite name>", "shadow": "<sprite name>" }
// with both sprites found in the asset registry. A file that is there but broken, or names a
// sprite that does not exist, writes one error line and gives no asset.
// Depends on sprites and the asset registry.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/render/Texture.h"

namespace zuno {

class Engine;

class DragableSO : public Asset {
public:
    std::shared_ptr<Sprite> sprite;             // the item's picture
    std::shared_ptr<Sprite> shadow;             // the item's outline

    const std::shared_ptr<Sprite>& MySprite() const { return sprite; }
    const std::shared_ptr<Sprite>& MyShadow() const { return shadow; }

    static std::shared_ptr<DragableSO> Parse(const nlohmann::json& j, Assets& assets, std::string& error);
};

// Lets the asset registry load item assets from "<folder>/<name>.json".
void AddItemFolder(Engine& engine, const std::string& folder);

}  // namespace zuno
