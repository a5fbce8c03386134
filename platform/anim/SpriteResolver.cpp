/*
 * Copies the library's sprite for one category and label onto the node's WorldSprite at each
 * Resolve. A failed lookup reports the problem and leaves the sprite as it was.
 */
#include "platform/anim/SpriteResolver.h"

#include "platform/anim/SpriteLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

void SpriteResolver::Describe(Fields<SpriteResolver>& f) {
    f.Field("category", &SpriteResolver::category_).Field("label", &SpriteResolver::label_);
}

void SpriteResolver::SetCategoryAndLabel(std::string category, std::string label) {
    category_ = std::move(category);
    label_ = std::move(label);
    // Forgets the last problem, so a fault with the new pair is logged even if its text is the
    // same.
    reported_.clear();
}

void SpriteResolver::Report(std::string problem) {
    if (problem == reported_) return;
    reported_ = std::move(problem);
    GetEngine().log.Error("SpriteResolver on " + GetNode().Path() + ": " + reported_);
}

void SpriteResolver::Resolve() {
    auto* sprite = GetNode().Get<WorldSprite>();
    const SpriteLibrary* lib = GetNode().GetInParents<SpriteLibrary>();
    if (!sprite || !lib) {
        Report(sprite ? "no SpriteLibrary on this node or above it" : "no WorldSprite on this node");
        return;
    }
    bool found = false;
    auto s = lib->GetSprite(category_, label_, &found);
    if (!found) {
        Report("the library has no sprite for category \"" + category_ + "\", label \"" + label_ + "\"");
        return;
    }
    // After a success the same fault is logged again if it returns. A found but null sprite also
    // gets here and clears the part's sprite.
    reported_.clear();
    sprite->sprite = std::move(s);
}

}  // namespace zuno
