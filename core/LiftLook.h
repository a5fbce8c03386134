// How a thing lifted by a tap looks while it waits for the next tap: it grows to 1.2 times
// its scale and wiggles 8 degrees either side of its rest, until it is put down, when it
// looks as it did. Tap to place's drag items and tap rubbing's tools share it.
// Limits: one node at a time. Depends on the scene core and the tween library.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace zuno {

class Component;
class Node;

class LiftLook {
public:
    static constexpr float kLiftScale = 1.2f;       // times the node's scale while lifted
    static constexpr float kGrowSeconds = 0.15f;    // seconds to grow to it
    static constexpr float kWiggleDegrees = 8;      // degrees either side of its rest
    static constexpr float kWiggleSeconds = 0.2f;   // seconds of one swing

    // Starts the look on `node`; its tweens belong to `owner`. A look on another node ends first.
    void Start(Node& node, const Component& owner);
    // Ends it: the node looks as it did (nothing when none was started, or its node is gone).
    void End();

private:
    Ref<Node> node_;
    Vec3 restScale_;
    Vec3 restEuler_;
    Tween grow_;
    Tween wiggle_;
};

}  // namespace zuno
