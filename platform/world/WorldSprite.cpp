#include "platform/world/WorldSprite.h"

namespace zuno {

void WorldSprite::Describe(Fields<WorldSprite>& f) {
    f.Field("sprite", &WorldSprite::sprite)
        .Field("color", &WorldSprite::color)
        .Field("sortingOrder", &WorldSprite::sortingOrder)
        .Field("flipX", &WorldSprite::flipX);
}

}  // namespace zuno
