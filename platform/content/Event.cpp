/*
 * Calls a click event's listeners and converts its scene bindings to and from JSON. Load checks
 * the component type, method and argument at once but leaves the target empty; a deferred step
 * fills it in when the load context runs its fixups. Invoke calls the bound methods first and the
 * runtime listeners after them.
 */
#include "platform/content/Event.h"

#include <typeinfo>

#include "platform/content/Registry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace zuno {

void ClickEvent::Invoke() {
    // Copies: a listener may add or remove listeners, or end the object that owns this event.
    const std::vector<Binding> bound = bound_;
    const std::vector<std::function<void()>> runtime = runtime_;
    for (auto& b : bound) {
        // The target is read at its turn, since an earlier listener may have destroyed the
        // component; the binding is then skipped.
        Component* c = b.target.Get();
        if (!c || !b.info) continue;
        b.info->call(*c, b.arg.value_or(0));
    }
    for (auto& f : runtime)
        if (f) f();
}

bool ClickEvent::Binds(const std::string& type, const std::string& method, std::optional<int> arg) const {
    // Without arg, a binding matches whatever its argument; with arg 2, one that has 3 or none
    // does not.
    for (auto& b : bound_)
        if (b.type == type && b.method == method && (!arg || b.arg == arg)) return true;
    return false;
}

bool Codec<ClickEvent>::Load(ClickEvent& v, const Json& j, LoadContext& ctx, std::string& e) {
    if (!j.is_array()) {
        e = "expected an array of bindings, got " + JsonKind(j);
        return false;
    }
    // Old bindings and runtime listeners both go, but input that is not an array has already
    // returned and left v as it was.
    v = ClickEvent();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        if (!b.is_object() || !b.contains("node") || !b.contains("component") || !b.contains("method") ||
            !b["component"].is_string() || !b["method"].is_string()) {
            e = "binding " + std::to_string(i) + ": expected {\"node\": path, \"component\": type, \"method\": name}";
            return false;
        }
        const TypeInfo* type = Registry::Instance().Find(b["component"].get<std::string>());
        if (!type) {
            const std::string unknown = Registry::Instance().UnknownType(b["component"].get<std::string>());
            e = "binding " + std::to_string(i) + ": " + unknown;
            return false;
        }
        const std::string method = b["method"].get<std::string>();
        const MethodInfo* info = type->description->FindMethod(method);
        if (!info) {
            e = "binding " + std::to_string(i) + ": " + type->name + " has no bindable method \"" + method + "\"";
            return false;
        }
        std::optional<int> arg;
        if (b.contains("arg")) {
            int a = 0;
            std::string why;
            if (!Codec<int>::Load(a, b["arg"], ctx, why)) {
                e = "binding " + std::to_string(i) + ": \"arg\": " + why;
                return false;
            }
            arg = a;
        }
        // Both mismatches are refused here, because Invoke cannot tell them apart: it would pass 0
        // for a missing argument without complaint.
        if (info->takesInt != arg.has_value()) {
            e = "binding " + std::to_string(i) + ": " + type->name + "." + method +
                (info->takesInt ? " needs an \"arg\"" : " takes no \"arg\"");
            return false;
        }
        v.Bind({Ref<Component>(), type->name, method, arg, info});
        // The deferred step keeps an index, since later bindings may move the vector's elements.
        // It also keeps the address of v, so v must stay in place until the fixups have run.
        const std::size_t index = v.Bindings().size() - 1;
        ClickEvent* event = &v;
        Json nodeRef = b["node"];
        const std::type_index wanted = type->type;
        ctx.Defer([event, index, nodeRef, wanted, &ctx](std::string& err) {
            Node* n = nullptr;
            if (!ResolveNodeRef(nodeRef, ctx, n, err)) return false;
            for (auto& c : n->Components()) {
                const Component& comp = *c;
                // Only the exact class counts, not one derived from it, and the first such
                // component on the node is taken.
                if (std::type_index(typeid(comp)) == wanted) {
                    event->SetBindingTarget(index, c.get());
                    return true;
                }
            }
            err = "node " + n->Path() + " has no " + event->Bindings()[index].type + " for the binding";
            return false;
        });
    }
    return true;
}

Json Codec<ClickEvent>::Dump(const ClickEvent& v) {
    Json a = Json::array();
    for (auto& b : v.Bindings()) {
        // A binding whose component is gone is written with an empty path but keeps its type and
        // method.
        Json o = {{"node", b.target ? b.target->GetNode().Path() : std::string()},
                  {"component", b.type},
                  {"method", b.method}};
        if (b.arg) o["arg"] = *b.arg;
        a.push_back(o);
    }
    return a;
}

}  // namespace zuno
