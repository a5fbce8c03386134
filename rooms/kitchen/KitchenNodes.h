// Small steps on the nodes of what a kitchen game's fields refer to (a node, or a component
// on it): show or hide, place at a world x, y (z 0), untilt, the UI group on it. An empty
// reference does nothing (the game has already reported it, or the step is optional).
// Depends on the scene graph and the UI group.
#pragma once

#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/ui/UIGroup.h"

namespace zuno {

template <class T> Node* NodeOf(const Ref<T>& ref) {
    if constexpr (std::is_same_v<T, Node>) return ref.Get();
    else return ref ? ref->NodePtr() : nullptr;
}

template <class T> void SetShown(const Ref<T>& ref, bool on) {
    if (Node* n = NodeOf(ref)) n->SetActive(on);
}

// World x and y where the scene put it; (0, 0) for an empty reference.
template <class T> Vec2 PlaceOf(const Ref<T>& ref) {
    Node* n = NodeOf(ref);
    return n ? n->Position().xy() : Vec2{};
}

template <class T> void MoveTo(const Ref<T>& ref, Vec2 place) {
    if (Node* n = NodeOf(ref)) n->SetPosition({place.x, place.y, 0});
}

template <class T> void Untilt(const Ref<T>& ref) {
    if (Node* n = NodeOf(ref)) n->SetEuler({0, 0, 0});
}

template <class T> UIGroup* GroupOf(const Ref<T>& ref) {
    Node* n = NodeOf(ref);
    return n ? n->Get<UIGroup>() : nullptr;
}

}  // namespace zuno
