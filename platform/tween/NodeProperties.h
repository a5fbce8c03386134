// The node transform as tweenable properties: world position (whole or one axis), local
// scale (whole or x only) and world rotation as Euler angles (turning the shorter way).
// Depends on Node and Property.
#pragma once

#include "platform/scene/Node.h"
#include "platform/tween/Property.h"

namespace zuno {

inline constexpr PropertyOf<Node> kNodePosition = Vec3Property<Node, &Node::Position, &Node::SetPosition>("position");
inline constexpr PropertyOf<Node> kNodePositionX =
    AxisProperty<Node, Vec3, &Node::Position, &Node::SetPosition, 0>("position x");
inline constexpr PropertyOf<Node> kNodePositionY =
    AxisProperty<Node, Vec3, &Node::Position, &Node::SetPosition, 1>("position y");
inline constexpr PropertyOf<Node> kNodePositionZ =
    AxisProperty<Node, Vec3, &Node::Position, &Node::SetPosition, 2>("position z");
inline constexpr PropertyOf<Node> kNodeScale = Vec3Property<Node, &Node::LocalScale, &Node::SetLocalScale>("local scale");
inline constexpr PropertyOf<Node> kNodeScaleX =
    AxisProperty<Node, Vec3, &Node::LocalScale, &Node::SetLocalScale, 0>("local scale x");
inline constexpr PropertyOf<Node> kNodeRotation =
    Vec3Property<Node, &Node::Euler, &Node::SetEuler>("rotation", /*angles*/ true);

}  // namespace zuno
