// The tap of the dish-washing game: a press inside its collider raises `pressed` (the game
// rinses) and plays the tap's "WaterTapOpen" state (the handle turns, the water runs). The
// game switches the collider on only while a dish waits to be rinsed.
// Depends on the pointer events, the box collider, the animator and signals.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/content/Fields.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/world/BoxCollider2D.h"

namespace zuno {

class WashDishGameManager;

class WaterTap : public Component, public PressHandler {
public:
    // Set in the scene.
    Ref<WashDishGameManager> washDishGameManager;   // kept for the scene; not followed: the game subscribes
    Ref<BoxCollider2D> boxCollider;              // where the tap can be pressed

    // Kept at run time.
    Ref<Animator> anim;                          // the animator on the tap's own node
    int waterTapOpen = Animator::KeyOf("WaterTapOpen");

    Signal<> pressed;                            // a press inside the collider

    // Allows or forbids pressing the tap.
    void SetRaycastTarget(bool on);
    void OnPointerPress(const PointerData& e) override;

    static void Describe(Fields<WaterTap>& f);

protected:
    void OnCreate() override;
};

}  // namespace zuno
