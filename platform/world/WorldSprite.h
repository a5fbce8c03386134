// A picture in the world: draws a sprite at its node's world transform, tinted by a colour
// (its alpha fades it), in a draw order (higher draws on top). Animation and the sprite
// library change its sprite; tweens change its alpha.
#pragma once

#include <memory>

#include "platform/content/Fields.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace zuno {

class WorldSprite : public Component {
public:
    std::shared_ptr<Sprite> sprite;   // may be empty: draws nothing
    Color color;                      // tint; a = opacity 0..1
    int drawOrder = 0;             // draw order; equal orders draw in tree order
    bool flipX = false;               // mirror around the pivot

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    // The picture's rectangle in the node's local units (world units at scale 1), placed on
    // the node's origin by the sprite's pivot (before flipX); empty without a sprite.
    Rect LocalBounds() const;

    static void Describe(Fields<WorldSprite>& f);
};

}  // namespace zuno
