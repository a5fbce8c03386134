#include "platform/ui/UIGroup.h"

#include <algorithm>

namespace zuno {

float UIGroup::AlphaAt(const Node& node) {
    float a = 1;
    for (const Node* n = &node; n; n = n->Parent())
        for (UIGroup* g : n->GetAll<UIGroup>()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

bool UIGroup::InteractableAt(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        for (UIGroup* g : n->GetAll<UIGroup>())
            if (!g->interactable) return false;
    return true;
}

void UIGroup::Describe(Fields<UIGroup>& f) {
    f.Field("alpha", &UIGroup::alpha).Field("interactable", &UIGroup::interactable);
}

}  // namespace zuno
