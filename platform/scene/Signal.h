// A signal a piece raises and the components that own it subscribe to: "signal up, call
// down". A piece never holds a reference up to its manager; the manager connects to the
// piece's signal, and Emit calls every subscriber that still lives, in the order they
// connected (a destroyed subscriber is dropped at the next Emit).
//   class WaterTap { public: Signal<> pressed; ... pressed.Emit(); };
//   tap->pressed.Connect(*this, [](WashDishGameManager& g) { g.TouchWaterTap(); });
// Connect returns nothing to keep: a subscription ends with its subscriber. Disconnect(owner)
// ends one earlier. A subscriber added during Emit is first called at the next Emit.
// Depends on Ref.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace zuno {

template <class... Args>
class Signal {
public:
    // f(subscriber&, args...) runs on every Emit while the subscriber lives.
    template <class T, class F> void Connect(T& subscriber, F f) {
        slots_.push_back({Ref<Object>(&subscriber), [s = &subscriber, f = std::move(f)](Args... a) mutable { f(*s, a...); }});
    }
    void Disconnect(const Object& subscriber) {
        for (Slot& s : slots_)
            if (s.owner.Get() == &subscriber) s.owner.Reset();
    }
    void Emit(Args... args) {
        const std::size_t n = slots_.size();
        bool dead = false;
        for (std::size_t i = 0; i < n && i < slots_.size(); ++i) {
            if (!slots_[i].owner) {
                dead = true;
                continue;
            }
            auto call = slots_[i].call;   // a subscriber may connect another while it runs
            call(args...);
        }
        if (dead) std::erase_if(slots_, [](const Slot& s) { return !s.owner; });
    }
    bool HasSubscribers() const {
        for (const Slot& s : slots_)
            if (s.owner) return true;
        return false;
    }

private:
    struct Slot {
        Ref<Object> owner;
        std::function<void(Args...)> call;
    };
    std::vector<Slot> slots_;
};

}  // namespace zuno
