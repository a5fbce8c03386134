/*
 * Keeps one process-wide list of component classes and searches it linearly, by scene name or by
 * C++ type, and words the error for a name that finds nothing. Pointers it hands out point into
 * the vector, so a later registration may invalidate them.
 */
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

// The match is exact: an unregistered subclass yields null even when its base is registered.
const TypeInfo* Registry::Of(const Component& c) const { return Find(std::type_index(typeid(c))); }

std::string Registry::UnknownType(const std::string& name) const {
    std::vector<std::string> names;
    for (auto& t : types_) names.push_back(t.name);
    std::string e = "unknown component \"" + name + "\"";
    if (const std::string close = ClosestName(name, names); !close.empty()) e += " (did you mean \"" + close + "\"?)";
    return e + "; component types are registered in app/common/Facilities.cpp (RegisterTypes) or in a room's "
               "registration function listed there";
}

}  // namespace zuno
