// The component classes a scene may name, registered once by name with their
// declarations (fields, run-time state, bindable methods). The app registers them in one
// ordered list (app/common/Facilities.cpp), each facility and room through a function of its
// own. Depends on the field declarations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/Fields.h"

namespace zuno {

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    const Description* description = nullptr;
};

class Registry {
public:
    static Registry& Instance();
    template <class C> void Register(const std::string& name) {
        if (Find(name)) return;
        TypeInfo t;
        t.name = name;
        t.type = std::type_index(typeid(C));
        t.create = [] { return std::unique_ptr<Component>(new C()); };
        t.description = &DescriptionOf<C>();
        types_.push_back(std::move(t));
    }
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Component& c) const;   // by the component's dynamic type
    // The error of a name no class is registered under: a close match and where types are registered.
    std::string UnknownType(const std::string& name) const;
    const std::vector<TypeInfo>& Types() const { return types_; }

private:
    std::vector<TypeInfo> types_;
};

}  // namespace zuno
