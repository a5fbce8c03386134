// The two single-instance rules of the app's components.
//  - Process-wide, first one wins: the first live instance stays and survives scene loads;
//    a later one destroys its own node when created.
//  - Per scene, either the last one created wins (always store) or the first live one
//    wins (store only when no live one is stored).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneHost.h"

namespace zuno {

// Stores self unless a live instance exists; returns whether self is now the instance.
template <class T> bool ClaimIfNoneLive(Ref<T>& instance, T* self) {
    if (instance) return instance.Get() == self;
    instance.Reset(self);
    return true;
}

// Always stores self: the last one created wins.
template <class T> void ClaimLatest(Ref<T>& instance, T* self) { instance.Reset(self); }

// Process-wide: keeps the first live instance across loads; a later one removes its node.
template <class T> bool ClaimProcessWide(Ref<T>& instance, T* self) {
    if (instance && instance.Get() != self) {
        Destroy(self->GetNode());
        return false;
    }
    instance.Reset(self);
    KeepAcrossLoads(self->GetNode());
    return true;
}

}  // namespace zuno
