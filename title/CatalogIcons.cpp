/*
 * Sets how large each slot's icon may be decoded while keeping a running total of bytes, then
 * turns a fetched texture into a sprite of the size the sent picture would have had.
 */
#include "title/CatalogIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/UIRect.h"

namespace zuno {

bool CatalogIcons::Reserve(std::size_t slot, ImageFit& fit) {
    fit = {kUnsizedSlot, kUnsizedSlot};
    if (Image* image = slot < slots_.size() ? slots_[slot].Get() : nullptr)
        if (auto* rect = image->GetNode().Get<UIRect>()) {
            const Vec2 size = rect->Size();
            fit = {std::max(1, static_cast<int>(std::ceil(size.x * kDensity))),
                   std::max(1, static_cast<int>(std::ceil(size.y * kDensity)))};
        }
    const std::size_t bytes = static_cast<std::size_t>(fit.width) * static_cast<std::size_t>(fit.height) * 4u;
    // Subtracting cannot wrap, as used_ never passes the budget. Unsized slots take 256 x 256 x 4
    // = 262144 bytes, so sixteen fit exactly.
    if (bytes > kBudgetBytes - used_) {
        LogLine("the catalogue's icons from slot " + std::to_string(slot) + " on are not fetched: they would pass the " +
                std::to_string(kBudgetBytes >> 20) + " MiB the icons may take");
        return false;
    }
    used_ += bytes;
    return true;
}

std::shared_ptr<Sprite> CatalogIcons::MakeSprite(const HttpRequest& request, float pixelsPerUnit) {
    const std::shared_ptr<Texture>& texture = request.GetTexture();
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // A picture sent 512 wide and decoded to 128 gives 0.25: at 100 pixels per unit, 128 / 25 is
    // still 5.12 units.
    const float scale = request.SourceWidth() > 0 ? w / static_cast<float>(request.SourceWidth()) : 1.0f;
    return std::make_shared<Sprite>(texture, Rect{0, 0, w, h}, Vec2{0, 0}, pixelsPerUnit * scale);
}

}  // namespace zuno
