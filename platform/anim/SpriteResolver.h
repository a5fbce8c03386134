// On each part of a skinned character: makes the part's WorldSprite draw the sprite of its
// category and label from the nearest SpriteLibrary at or above its node. Resolved in the
// Late hook after animation, so the library wins over a sprite an animation keyed.
// Depends on SpriteLibrary and WorldSprite.
#pragma once

#include <string>

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class SpriteResolver : public Component {
public:
    const std::string& Category() const { return category_; }
    const std::string& Label() const { return label_; }
    void SetCategoryAndLabel(std::string category, std::string label);

    // Sets the part's sprite now. Run by the animation system each frame.
    void Resolve();

    static void Describe(Fields<SpriteResolver>& f);

private:
    void Report(std::string problem);

    std::string category_;
    std::string label_;
    std::string reported_;   // the last content fault written, so it is written once
};

}  // namespace zuno
