// A callback without arguments or result whose callable lives inside the object: no heap
// storage, so tweens can keep completion callbacks without allocating. A callable larger
// than kCapacity bytes does not compile; capture a pointer to a struct instead.
// An empty callback (default-made, or made from an empty std::function or a null function
// pointer) does nothing when run. Depends on the standard library only.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace zuno {

class InlineCallback {
public:
    static constexpr std::size_t kCapacity = 64;   // bytes of captured state

    InlineCallback() = default;
    InlineCallback(std::nullptr_t) {}
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineCallback> && std::is_invocable_v<D&>>>
    InlineCallback(F&& f) {   // NOLINT: implicit, so any callable can be passed where a callback goes
        static_assert(sizeof(D) <= kCapacity,
                      "callback captures too much for a tween: capture a pointer or a small struct instead");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callback needs an unusual alignment");
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;   // an empty std::function or a null pointer
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        ops_ = &OpsFor<D>::ops;
    }
    InlineCallback(InlineCallback&& o) noexcept { MoveFrom(o); }
    InlineCallback& operator=(InlineCallback&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineCallback(const InlineCallback&) = delete;
    InlineCallback& operator=(const InlineCallback&) = delete;
    ~InlineCallback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() {
        if (ops_) ops_->invoke(storage_);
    }
    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        void (*invoke)(void*);
        void (*move)(void* to, void* from);   // move-constructs at `to`, destroys `from`
        void (*destroy)(void*);
    };
    template <class D> struct OpsFor {
        static void Invoke(void* p) { (*static_cast<D*>(p))(); }
        static void Move(void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy};
    };
    void MoveFrom(InlineCallback& o) {
        if (!o.ops_) return;
        o.ops_->move(storage_, o.storage_);
        ops_ = std::exchange(o.ops_, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage_[kCapacity];
    const Ops* ops_ = nullptr;
};

}  // namespace zuno
