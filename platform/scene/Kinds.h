// Components found by kind without a run-time type search: every concrete component class
// gets a small number when its first object is attached to a node (ClassNumber), and every
// kind asked for (a component class, a base class, an interface a component implements)
// keeps a table by class number of the answer: not of this kind, or where the kind's part of
// such an object lies. The first question for a pair of class and kind asks the language's
// cast once; every later one is a table read. Node::Get, Node::GetAll and
// Engine::FindFirst ask through KindOf.
// Limits: the engine's thread only (the tables grow as classes are seen); the object is never
// null. Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace zuno {

using ClassNumber = std::uint32_t;
inline constexpr ClassNumber kNoClassNumber = std::numeric_limits<ClassNumber>::max();

// The number of the class an object has (its most derived class), given at first sight.
ClassNumber ClassNumberOf(const std::type_info& cls);

namespace kinds {

// An answer: the offset of the kind's part from the object's base pointer, or one of these.
inline constexpr std::int32_t kUnasked = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kNotOfKind = std::numeric_limits<std::int32_t>::max();

template <class Kind> struct Answers {
    static inline std::vector<std::int32_t> byClass;
};

template <class Kind, class Base> [[gnu::noinline]] Kind* Learn(Base* object, ClassNumber cls) {
    Kind* found = dynamic_cast<Kind*>(object);
    if (cls == kNoClassNumber) return found;   // an object never attached: asked, not kept
    auto& table = Answers<Kind>::byClass;
    if (table.size() <= cls) table.resize(cls + 1, kUnasked);
    table[cls] = found ? static_cast<std::int32_t>(reinterpret_cast<char*>(found) - reinterpret_cast<char*>(object))
                       : kNotOfKind;
    return found;
}

}  // namespace kinds

// `object` (of class number `cls`) as a Kind, or nullptr when it is not one.
template <class Kind, class Base> Kind* KindOf(Base* object, ClassNumber cls) {
    const auto& table = kinds::Answers<Kind>::byClass;
    if (cls < table.size()) {
        const std::int32_t at = table[cls];
        if (at == kinds::kNotOfKind) return nullptr;
        if (at != kinds::kUnasked) return reinterpret_cast<Kind*>(reinterpret_cast<char*>(object) + at);
    }
    return kinds::Learn<Kind>(object, cls);
}

}  // namespace zuno
