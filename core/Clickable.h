// A tap target on a world picture: the node carries a 2D box collider, presses reach this
// component through the hit test against colliders, and a press (not its release) raises
// `onClick`. The collider's enabled flag is the tap target's switch: SetEnable(false) makes
// it deaf to presses, and lets presses fall through to what lies under it, until
// SetEnable(true); the listeners stay. Depends on the pointer events, click events and the
// box collider.
#pragma once

#include "platform/content/Event.h"
#include "platform/content/Fields.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"

namespace zuno {

class Clickable : public Component, public PressHandler {
public:
    ClickEvent onClick;                         // what a press does; bound in the scene

    void OnPointerPress(const PointerData& e) override;
    // Switches the node's 2D box collider on or off.
    void SetEnable(bool enable);

    static void Describe(Fields<Clickable>& f);
};

}  // namespace zuno
