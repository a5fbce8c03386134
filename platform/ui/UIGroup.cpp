/*
 * Combines the groups from a node up to its topmost parent; a node without groups gets alpha 1 and
 * stays interactable.
 */
#include "platform/ui/UIGroup.h"

#include <algorithm>

namespace zuno {

float UIGroup::AlphaAt(const Node& node) {
    float a = 1;
    // Each alpha is clamped before it multiplies in: 0.5 under 1.5 gives 0.5, not 0.75.
    for (const Node* n = &node; n; n = n->Parent())
        n->ForEach<UIGroup>([&](UIGroup* g) { a *= std::clamp(g->alpha, 0.0f, 1.0f); });
    return a;
}

bool UIGroup::InteractableAt(const Node& node) {
    bool interactable = true;
    for (const Node* n = &node; n && interactable; n = n->Parent())
        n->ForEach<UIGroup>([&](UIGroup* g) { interactable = interactable && g->interactable; });
    return interactable;
}

void UIGroup::Describe(Fields<UIGroup>& f) {
    f.Field("alpha", &UIGroup::alpha).Field("interactable", &UIGroup::interactable);
}

}  // namespace zuno
