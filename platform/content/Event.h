// A click event: the listeners a scene binds (a component's method, with no argument or
// one int) and the listeners code adds at run time. RemoveRuntimeListeners drops only the
// latter; the scene's bindings stay.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/scene/Ref.h"

namespace zuno {

class ClickEvent {
public:
    struct Binding {
        Ref<Component> target;       // empty when the bound component was destroyed
        std::string type;            // the component class, as the scene names it
        std::string method;
        std::optional<int> arg;
        const MethodInfo* info = nullptr;
    };

    void Invoke();
    void AddListener(std::function<void()> listener) { runtime_.push_back(std::move(listener)); }
    void RemoveRuntimeListeners() { runtime_.clear(); }
    bool HasListeners() const { return !bound_.empty() || !runtime_.empty(); }
    int RuntimeListenerCount() const { return static_cast<int>(runtime_.size()); }
    const std::vector<Binding>& Bindings() const { return bound_; }
    void Bind(Binding b) { bound_.push_back(std::move(b)); }
    void SetBindingTarget(std::size_t i, Component* c) {
        if (i < bound_.size()) bound_[i].target.Reset(c);
    }
    // True when a binding calls this method (with this argument, when one is given).
    bool Binds(const std::string& type, const std::string& method, std::optional<int> arg) const;

private:
    std::vector<Binding> bound_;
    std::vector<std::function<void()>> runtime_;
};

// Scenes write a click event as an array of {"node": path, "component": type,
// "method": name, "arg": int (only for methods that take one)}.
template <> struct Codec<ClickEvent> : NoNodes {
    static bool Load(ClickEvent& v, const Json& j, LoadContext& ctx, std::string& e);
    static Json Dump(const ClickEvent& v);
};

}  // namespace zuno
