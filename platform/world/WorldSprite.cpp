/*
 * Works out a sprite's local rectangle from its pivot: size 2 x 4 with pivot (0.5, 0) spans x -1
 * to 1 and y 0 to 4.
 */
#include "platform/world/WorldSprite.h"

namespace zuno {

Rect WorldSprite::LocalBounds() const {
    if (!sprite) return {};
    const Vec2 size = sprite->Size();
    const Vec2 pivot = sprite->Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void WorldSprite::Describe(Fields<WorldSprite>& f) {
    f.Field("sprite", &WorldSprite::sprite)
        .Field("color", &WorldSprite::color)
        .Field("drawOrder", &WorldSprite::drawOrder)
        .Field("flipX", &WorldSprite::flipX);
}

}  // namespace zuno
