// Scales a UI element from startScale to a uniform targetValue over `duration` seconds with
// `ease`, each time PlayAnimation is called (also bound to buttons) and, with playOnStart,
// each time the node is enabled. A restart and a disable kill the node's tweens without
// completing them, so every enabling pops the element from its start scale again.
// Depends on the tween library.
#pragma once

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace zuno {

class UIScaleAnimation : public Component {
public:
    Vec2 startScale{1, 1};                      // local scale x and y at the start (z is set to 0)
    float targetValue = 0;                      // the uniform local scale to reach
    float duration = 0;                         // seconds
    Ease ease = Ease::Default;                  // the curve; scenes name it ("OutBack", ...)
    bool playOnStart = false;                   // play each time the node is enabled

    void PlayAnimation();

    static void Describe(Fields<UIScaleAnimation>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace zuno
