/*
 * Numbers classes 0, 1, 2 and so on in order of first sight; a known class keeps its number.
 */
#include "platform/scene/Kinds.h"

#include <typeindex>
#include <unordered_map>

namespace zuno {

ClassNumber ClassNumberOf(const std::type_info& cls) {
    static std::unordered_map<std::type_index, ClassNumber> numbers;
    auto [it, added] = numbers.try_emplace(std::type_index(cls), static_cast<ClassNumber>(numbers.size()));
    return it->second;
}

}  // namespace zuno
