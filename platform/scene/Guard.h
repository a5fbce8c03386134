// The one way a callback handed to something else is kept from acting on a destroyed owner:
// Guard(owner, f) makes a callable that runs f(owner, args...) while the owner lives and does
// nothing once it is gone. The curtain, drag items, buttons and signals take their
// callbacks so; tweens, chains and delayed calls a component makes are owned instead
// (`.SetOwner(*this)`), which kills them, callbacks and all, with their owner.
//   item->DropEventRegisterListener(Guard(*this, [i](BackpackGame& g) { g.OnDropCorrect(i); }));
// Small enough for a tween's inline callback when f captures little.
// Depends on Ref.
#pragma once

#include <utility>

#include "platform/scene/Ref.h"

namespace zuno {

template <class T, class F> auto Guard(T& owner, F f) {
    return [ref = Ref<T>(&owner), f = std::move(f)](auto&&... args) mutable {
        if (T* o = ref.Get()) f(*o, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace zuno
