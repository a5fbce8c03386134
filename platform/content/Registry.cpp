#include "platform/content/Registry.h"

#include "platform/scene/Component.h"

namespace zuno {

Registry& Registry::Instance() {
    static Registry r;
    return r;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    for (auto& t : types_)
        if (t.name == name) return &t;
    return nullptr;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    for (auto& t : types_)
        if (t.type == type) return &t;
    return nullptr;
}

const TypeInfo* Registry::Of(const Component& c) const { return Find(std::type_index(typeid(c))); }

}  // namespace zuno
