// A UI group: an alpha that multiplies the drawing of everything on its node and below
// (groups inside groups multiply), and an interactable flag: buttons on its node or below
// do not click while it is off. Neither changes what catches pointer input: a faded or
// non-interactable picture still takes presses. Depends on the scene core.
#pragma once

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class UIGroup : public Component {
public:
    float alpha = 1;           // 0..1
    bool interactable = true;  // buttons below may click

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on) { interactable = on; }

    // The product of the alphas of the groups on the node and its parents.
    static float AlphaAt(const Node& node);
    // No group on the node or its parents is switched to non-interactable.
    static bool InteractableAt(const Node& node);

    static void Describe(Fields<UIGroup>& f);
};

}  // namespace zuno
