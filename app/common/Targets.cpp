/*
 * Finds the node, component or screen point that a runner target names at the moment of the call.
 * ResolveTarget chooses by the first character: '@' searches the live components and their
 * described fields, '#' the click events bound to a method, '/' asks the engine for a path, and
 * other text has to be a point. A failure returns false with a message for the script's reader.
 * The result holds plain pointers, good only as long as the objects they point to.
 */
#include "app/common/Targets.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/content/Event.h"
#include "platform/content/Registry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace zuno::app {

namespace {

// A whole number in the range of int, written whole (no sign but '-', no spaces).
bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    // from_chars reports an overflow through ec, and p == end refuses a tail, as in "3x".
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

bool ParsePoint(const std::string& s, Vec2& out) {
    const auto comma = s.find(',');
    if (comma == std::string::npos) return false;
    char* end = nullptr;
    const std::string xs = s.substr(0, comma), ys = s.substr(comma + 1);
    const float x = std::strtof(xs.c_str(), &end);
    // An empty part would read as 0, so ",5" needs the empty test. A second comma stays in ys and
    // stops the number there, so "1,2,3" fails.
    if (xs.empty() || *end || !std::isfinite(x)) return false;
    const float y = std::strtof(ys.c_str(), &end);
    if (ys.empty() || *end || !std::isfinite(y)) return false;
    out = {x, y};
    return true;
}

// The k-th live component of a registered class, in load order.
Component* NthOfType(Engine& engine, const std::string& type, int k) {
    for (Component* c : engine.LiveComponents()) {
        if (!c || c->TypeName() != type || c->GetNode().DestroyPending()) continue;
        // k goes down only on a match, so 0 gives the first and 2 the third; components passed
        // over above use up no number.
        if (k-- == 0) return c;
    }
    return nullptr;
}

// Cuts the text apart from the outside in: the field at the first '.', its index at '[', then the
// instance number at '#'. "@Door#1.knobs[2]" gives the type Door, k 1, the field knobs and index
// 2.
bool ResolveAt(Engine& engine, const std::string& text, Target& out, std::string& error) {
    // @Type[#k][.field[[i]]]
    std::string rest = text.substr(1);
    std::string field;
    // -1 means that no index was written: element 0 is taken, and messages leave the brackets out.
    int index = -1;
    const auto dot = rest.find('.');
    if (dot != std::string::npos) {
        field = rest.substr(dot + 1);
        rest = rest.substr(0, dot);
        const auto br = field.find('[');
        if (br != std::string::npos) {
            // The test for ']' comes first and keeps the length from going below zero. "knobs[2]"
            // has 8 characters with '[' at 5, so 8 - 5 - 2 = 1 character is read; "knobs[]" leaves
            // an empty text, which ParseInt refuses.
            if (field.back() != ']' || !ParseInt(field.substr(br + 1, field.size() - br - 2), index) || index < 0) {
                error = "bad element index in " + text;
                return false;
            }
            field = field.substr(0, br);
        }
    }
    int k = 0;
    const auto hash = rest.find('#');
    if (hash != std::string::npos) {
        if (!ParseInt(rest.substr(hash + 1), k) || k < 0) {
            error = "bad instance number in " + text;
            return false;
        }
        rest = rest.substr(0, hash);
    }
    Component* c = NthOfType(engine, rest, k);
    if (!c) {
        error = "no live " + rest + (k ? " #" + std::to_string(k) : "");
        return false;
    }
    // Without a field the target is the component itself; this is the one form that sets
    // out.component.
    if (field.empty()) {
        out.component = c;
        out.node = &c->GetNode();
        return true;
    }
    const TypeInfo* t = Registry::Instance().Of(*c);
    const FieldInfo* f = t ? t->description->FindField(field) : nullptr;
    if (!f) {
        error = rest + " has no field \"" + field + "\"";
        return false;
    }
    std::vector<Node*> nodes;
    f->nodes(c, nodes);
    if (nodes.empty()) {
        error = rest + "." + field + " refers to no node";
        return false;
    }
    const std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
    // The message counts from 1: index 3 in a field of 3 reads "has 3 elements, not 4".
    if (i >= nodes.size()) {
        error = rest + "." + field + " has " + std::to_string(nodes.size()) + " elements, not " + std::to_string(i + 1);
        return false;
    }
    // An entry can be null; it is reported here, so that success always comes with a node.
    if (!nodes[i]) {
        error = rest + "." + field + (index >= 0 ? "[" + std::to_string(i) + "]" : "") + " is empty";
        return false;
    }
    out.node = nodes[i];
    return true;
}

// Whether a click event of the component calls Type.Method (with that argument).
bool BindsClick(Component& c, const std::string& type, const std::string& method, std::optional<int> arg) {
    const TypeInfo* t = Registry::Instance().Of(c);
    if (!t) return false;
    for (const FieldInfo& f : t->description->fields) {
        // The type has to match before the cast below, which checks nothing itself.
        if (f.type != std::type_index(typeid(ClickEvent))) continue;
        if (static_cast<const ClickEvent*>(f.address(&c))->Binds(type, method, arg)) return true;
    }
    return false;
}

// The first node of the subtree, in tree order, with a component bound to Type.Method.
Node* FindBound(Node& node, const std::string& type, const std::string& method, std::optional<int> arg) {
    // A node about to be destroyed hides its whole subtree, not just its own components.
    if (node.DestroyPending()) return nullptr;
    for (const auto& c : node.Components())
        if (BindsClick(*c, type, method, arg)) return &node;
    for (const auto& child : node.Children())
        if (Node* n = FindBound(*child, type, method, arg)) return n;
    return nullptr;
}

bool ResolveMethod(Engine& engine, const std::string& text, Target& out, std::string& error) {
    // #Type.Method[(arg)]
    std::string s = text.substr(1);
    std::optional<int> arg;
    const auto paren = s.find('(');
    if (paren != std::string::npos) {
        int a = 0;
        // "Menu.Open(3)" has 12 characters with '(' at 9, so 12 - 9 - 2 = 1 character is the
        // argument. Empty brackets are refused; to give no argument, leave them out.
        if (s.back() != ')' || !ParseInt(s.substr(paren + 1, s.size() - paren - 2), a)) {
            error = "bad argument in " + text;
            return false;
        }
        arg = a;
        s = s.substr(0, paren);
    }
    const auto dot = s.find('.');
    if (dot == std::string::npos) {
        error = "expected #Type.Method in " + text;
        return false;
    }
    const std::string type = s.substr(0, dot), method = s.substr(dot + 1);
    // Live components first, in load order; then the rest of the loaded scene, whose
    // components on nodes that have never been switched on are not created yet but are
    // bound all the same (a close-up that has not shown yet).
    for (Component* c : engine.LiveComponents())
        if (c && !c->GetNode().DestroyPending() && BindsClick(*c, type, method, arg)) {
            out.node = &c->GetNode();
            return true;
        }
    if (Scene* scene = engine.CurrentScene())
        for (const auto& root : scene->Roots())
            if (Node* n = FindBound(*root, type, method, arg)) {
                out.node = n;
                return true;
            }
    error = "no button or tap target is bound to " + text.substr(1);
    return false;
}

}  // namespace

bool ResolveTarget(Engine& engine, const std::string& text, Target& out, std::string& error) {
    // Clears what an earlier call left, so that a reused Target does not keep an old node or
    // point.
    out = Target{};
    if (text.empty()) {
        error = "empty target";
        return false;
    }
    if (text[0] == '@') return ResolveAt(engine, text, out, error);
    if (text[0] == '#') return ResolveMethod(engine, text, out, error);
    if (text[0] == '/') {
        out.node = engine.FindNode(text);
        if (!out.node) error = "no node at " + text;
        return out.node != nullptr;
    }
    // Tried last because a point has no leading mark of its own. out.point is written only when
    // both numbers are good.
    if (ParsePoint(text, out.point)) {
        out.isPoint = true;
        return true;
    }
    error = "cannot read the target \"" + text + "\"";
    return false;
}

}  // namespace zuno::app
