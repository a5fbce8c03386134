// Weak handles to scene objects (nodes, components, assets that can die).
// A Ref reads as empty once its object has been destroyed; it never dangles.
// Depends on nothing but the standard library.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace zuno {

// Shared between an object and every handle to it; cleared when the object dies.
struct Lifeline {
    void* object = nullptr;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() : life_(std::make_shared<Lifeline>(Lifeline{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Sever(); }

    const std::shared_ptr<Lifeline>& Life() const { return life_; }
    // Makes every handle to this object empty ahead of its deletion.
    void Sever() {
        if (life_->object) ++deaths_;
        life_->object = nullptr;
    }
    // How many objects have died in the process: a pass over many handles that sees the same
    // count as last time knows that every handle it checked then is still alive.
    static std::uint64_t Deaths() { return deaths_; }

private:
    std::shared_ptr<Lifeline> life_;
    static inline std::uint64_t deaths_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { Reset(obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* u = other.Get()) Reset(static_cast<T*>(u));
    }

    void Reset(T* obj = nullptr) {
        ptr_ = obj;
        life_ = obj ? static_cast<const Object*>(obj)->Life() : nullptr;
    }
    // The object, or nullptr when none was set or it was destroyed.
    T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

}  // namespace zuno
