// Field reflection: each component class (and each plain record used in its fields)
// declares once, in a static Describe, the fields a scene may set, the fields it keeps at
// run time (shown by the runner's dump), and the methods a scene may bind to click events.
//
//   static void Describe(Fields<MainMenu>& f) {
//       f.Field("bgm", &MainMenu::bgm).Field("sceneNames", &MainMenu::sceneNames)
//        .State("isBusy", &MainMenu::isBusy)
//        .Method("OnDoorSelect", &MainMenu::OnDoorSelect);
//   }
//
// A field's type picks its codec (Codec<T>): numbers, bools, strings, vectors, colours,
// enums (EnumNames<E>), std::vector, references to nodes and components (Ref<T>),
// assets (std::shared_ptr<T> of an Asset), records with their own Describe, click events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace zuno {

using Json = nlohmann::json;
class Component;
class Node;
class Scene;
struct TypeInfo;

// What the loader offers a codec: reference resolution after the tree is built, assets,
// and the error of the first field that did not load.
class LoadContext {
public:
    LoadContext(Scene& scene, Assets& assets) : scene_(scene), assets_(assets) {}
    Scene& GetScene() { return scene_; }
    Assets& GetAssets() { return assets_; }
    // Runs after every node and component exists; returns false with an error text.
    void Defer(std::function<bool(std::string& error)> fixup) { fixups_.push_back({std::move(fixup), where_}); }
    // Where the loader is (node, component, field), for the errors of deferred references.
    void SetWhere(std::string where) { where_ = std::move(where); }
    const std::string& Where() const { return where_; }
    // Resolves every deferred reference; the first failure's text goes to error.
    bool RunFixups(std::string& error);

private:
    struct Fixup {
        std::function<bool(std::string&)> fn;
        std::string where;
    };
    Scene& scene_;
    Assets& assets_;
    std::string where_;
    std::vector<Fixup> fixups_;
};

// Read a value from JSON: false with an error text ("expected ..., got ...").
// Dump a value for the trace: numbers, bools, strings, node paths, asset names, arrays.
template <class T, class = void> struct Codec;

std::string JsonKind(const Json& j);   // "a number", "a string", ... for error texts
// A JSON number that a float holds (finite, within the float's range); false otherwise.
bool FloatOf(const Json& j, float& out);

// Names of an enum's values as scenes write them.
template <class E> struct EnumNames;   // static const std::vector<std::pair<E, const char*>>& List();

struct FieldInfo {
    std::string name;
    bool sceneSet = true;           // false: kept at run time, shown by dump, not set by scenes
    std::type_index type = std::type_index(typeid(void));
    std::function<bool(void* obj, const Json& j, LoadContext& ctx, std::string& error)> load;
    std::function<Json(const void* obj)> dump;
    std::function<const void*(const void* obj)> address;   // the member, to be cast to `type`
    std::function<void(const void* obj, std::vector<Node*>& out)> nodes;   // nodes it refers to
};

struct MethodInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component& c, int arg)> call;
};

// The declarations of one class.
struct Description {
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;
};

// The name among `names` closest to `wanted` (letter case aside, a few letters off), or "".
std::string ClosestName(const std::string& wanted, const std::vector<std::string>& names);
// The error of a field that `owner` ("Canvas", "the record") does not have: a close match
// and the fields a scene may set.
std::string UnknownField(const Description& d, const std::string& owner, const std::string& name);

template <class C> class Fields {
public:
    explicit Fields(Description& d) : d_(d) {}

    template <class T> Fields& Field(const char* name, T C::*member) { return Add(name, member, true); }
    template <class T> Fields& State(const char* name, T C::*member) { return Add(name, member, false); }
    Fields& Method(const char* name, void (C::*m)()) {
        d_.methods.push_back({name, false, [m](Component& c, int) { (static_cast<C&>(c).*m)(); }});
        return *this;
    }
    Fields& Method(const char* name, void (C::*m)(int)) {
        d_.methods.push_back({name, true, [m](Component& c, int a) { (static_cast<C&>(c).*m)(a); }});
        return *this;
    }
    // Takes in the declarations of a base class (fields first, in its order).
    template <class B> Fields& Base() {
        static_assert(std::is_base_of_v<B, C>);
        Description bd;
        Fields<B> bf(bd);
        B::Describe(bf);
        for (auto& f : bd.fields) d_.fields.push_back(Upcast<B>(std::move(f)));
        for (auto& m : bd.methods) d_.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <class B> static FieldInfo Upcast(FieldInfo f) {
        auto load = f.load;
        auto dump = f.dump;
        auto addr = f.address;
        auto nodes = f.nodes;
        f.load = [load](void* o, const Json& j, LoadContext& ctx, std::string& e) {
            return load(static_cast<B*>(static_cast<C*>(o)), j, ctx, e);
        };
        f.dump = [dump](const void* o) { return dump(static_cast<const B*>(static_cast<const C*>(o))); };
        f.address = [addr](const void* o) { return addr(static_cast<const B*>(static_cast<const C*>(o))); };
        f.nodes = [nodes](const void* o, std::vector<Node*>& out) {
            nodes(static_cast<const B*>(static_cast<const C*>(o)), out);
        };
        return f;
    }
    template <class T> Fields& Add(const char* name, T C::*member, bool sceneSet) {
        FieldInfo f;
        f.name = name;
        f.sceneSet = sceneSet;
        f.type = std::type_index(typeid(T));
        f.load = [member](void* o, const Json& j, LoadContext& ctx, std::string& e) {
            return Codec<T>::Load(static_cast<C*>(o)->*member, j, ctx, e);
        };
        f.dump = [member](const void* o) { return Codec<T>::Dump(static_cast<const C*>(o)->*member); };
        f.address = [member](const void* o) -> const void* { return &(static_cast<const C*>(o)->*member); };
        f.nodes = [member](const void* o, std::vector<Node*>& out) {
            Codec<T>::Nodes(static_cast<const C*>(o)->*member, out);
        };
        d_.fields.push_back(std::move(f));
        return *this;
    }
    Description& d_;
};

// The description of a class with a static Describe, built once.
template <class C> const Description& DescriptionOf() {
    static const Description d = [] {
        Description out;
        Fields<C> f(out);
        C::Describe(f);
        return out;
    }();
    return d;
}

// ---- codecs ---------------------------------------------------------------------------

struct NoNodes {
    template <class T> static void Nodes(const T&, std::vector<Node*>&) {}
};

template <> struct Codec<bool> : NoNodes {
    static bool Load(bool& v, const Json& j, LoadContext&, std::string& e);
    static Json Dump(bool v) { return v; }
};
template <> struct Codec<int> : NoNodes {
    static bool Load(int& v, const Json& j, LoadContext&, std::string& e);
    static Json Dump(int v) { return v; }
};
template <> struct Codec<float> : NoNodes {
    static bool Load(float& v, const Json& j, LoadContext&, std::string& e);
    static Json Dump(float v) { return v; }
};
template <> struct Codec<std::string> : NoNodes {
    static bool Load(std::string& v, const Json& j, LoadContext&, std::string& e);
    static Json Dump(const std::string& v) { return v; }
};
template <> struct Codec<Vec2> : NoNodes {
    static bool Load(Vec2& v, const Json& j, LoadContext&, std::string& e);
    static Json Dump(Vec2 v) { return Json::array({v.x, v.y}); }
};
template <> struct Codec<Vec3> : NoNodes {
    static bool Load(Vec3& v, const Json& j, LoadContext&, std::string& e);
    static Json Dump(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
// A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct Codec<Color> : NoNodes {
    static bool Load(Color& v, const Json& j, LoadContext&, std::string& e);
    static Json Dump(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : NoNodes {
    static bool Load(E& v, const Json& j, LoadContext&, std::string& e) {
        if (!j.is_string()) {
            e = "expected a name (a string), got " + JsonKind(j);
            return false;
        }
        const std::string s = j.get<std::string>();
        for (auto& [value, name] : EnumNames<E>::List())
            if (s == name) {
                v = value;
                return true;
            }
        e = "\"" + s + "\" is not one of:";
        for (auto& [value, name] : EnumNames<E>::List()) e += std::string(" ") + name;
        return false;
    }
    static Json Dump(E v) {
        for (auto& [value, name] : EnumNames<E>::List())
            if (value == v) return name;
        return static_cast<int>(v);
    }
};

template <class T> struct Codec<std::vector<T>> {
    static bool Load(std::vector<T>& v, const Json& j, LoadContext& ctx, std::string& e) {
        if (!j.is_array()) {
            e = "expected an array, got " + JsonKind(j);
            return false;
        }
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!Codec<T>::Load(v[i], j[i], ctx, e)) {
                e = "element " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        return true;
    }
    static Json Dump(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& x : v) a.push_back(Codec<T>::Dump(x));
        return a;
    }
    static void Nodes(const std::vector<T>& v, std::vector<Node*>& out) {
        for (auto& x : v) Codec<T>::Nodes(x, out);
    }
};

// Resolution of a reference written in a scene: a node path, or {"node": path}.
bool ResolveNodeRef(const Json& j, LoadContext& ctx, Node*& out, std::string& e);
std::string NodePathOf(const Node* n);
Node* NodeOfComponent(const Component* c);

template <class T> struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static bool Load(Ref<T>& v, const Json& j, LoadContext& ctx, std::string& e) {
        v.Reset();
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;   // empty on purpose
        if (!j.is_string() && !j.is_object()) {
            e = "expected a node path (a string), got " + JsonKind(j);
            return false;
        }
        Ref<T>* slot = &v;
        Json copy = j;
        ctx.Defer(
            [slot, copy, &ctx](std::string& err) {
                Node* n = nullptr;
                if (!ResolveNodeRef(copy, ctx, n, err)) return false;
                if constexpr (std::is_same_v<T, Node>) {
                    slot->Reset(n);
                    return true;
                } else {
                    T* c = Pick(*n, copy);
                    if (!c) {
                        err = "node " + NodePathOf(n) + " has no component of the kind this field needs";
                        return false;
                    }
                    slot->Reset(c);
                    return true;
                }
            });
        return true;
    }
    static Json Dump(const Ref<T>& v) {
        if (!v) return nullptr;
        if constexpr (std::is_same_v<T, Node>) return NodePathOf(v.Get());
        else return NodePathOf(NodeOfComponent(v.Get()));
    }
    static void Nodes(const Ref<T>& v, std::vector<Node*>& out) {
        if constexpr (std::is_same_v<T, Node>) out.push_back(v.Get());
        else out.push_back(v ? NodeOfComponent(v.Get()) : nullptr);
    }

private:
    // The k-th component of kind T on the node ({"node": path, "index": k}), else the first.
    template <class N> static T* Pick(N& n, const Json& j) {
        auto all = n.template GetAll<T>();
        std::size_t k = 0;
        if (j.is_object() && j.contains("index") && j["index"].is_number_unsigned()) k = j["index"].get<std::size_t>();
        return k < all.size() ? all[k] : nullptr;
    }
};

template <class T> struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> : NoNodes {
    static bool Load(std::shared_ptr<T>& v, const Json& j, LoadContext& ctx, std::string& e) {
        v.reset();
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string()) {
            e = "expected an asset name (a string), got " + JsonKind(j);
            return false;
        }
        const std::string name = j.get<std::string>();
        v = ctx.GetAssets().template Get<T>(name);
        if (!v) {
            e = "no asset \"" + name + "\" of the kind this field needs";
            return false;
        }
        return true;
    }
    static Json Dump(const std::shared_ptr<T>& v) {
        if (!v) return nullptr;
        return v->name;
    }
};

// Plain records nested in fields: any class with a static Describe that is not a component.
template <class R, class = void> struct HasDescribe : std::false_type {};
template <class R>
struct HasDescribe<R, std::void_t<decltype(R::Describe(std::declval<Fields<R>&>()))>> : std::true_type {};

template <class R>
struct Codec<R, std::enable_if_t<HasDescribe<R>::value && !std::is_base_of_v<Object, R>>> {
    static bool Load(R& v, const Json& j, LoadContext& ctx, std::string& e) {
        if (!j.is_object()) {
            e = "expected an object, got " + JsonKind(j);
            return false;
        }
        const Description& d = DescriptionOf<R>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = d.FindField(it.key());
            if (!f || !f->sceneSet) {
                e = UnknownField(d, "the record", it.key());
                return false;
            }
            if (!f->load(&v, it.value(), ctx, e)) {
                e = "field \"" + it.key() + "\": " + e;
                return false;
            }
        }
        return true;
    }
    static Json Dump(const R& v) {
        Json o = Json::object();
        for (auto& f : DescriptionOf<R>().fields) o[f.name] = f.dump(&v);
        return o;
    }
    static void Nodes(const R& v, std::vector<Node*>& out) {
        for (auto& f : DescriptionOf<R>().fields) f.nodes(&v, out);
    }
};

}  // namespace zuno
