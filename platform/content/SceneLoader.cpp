/*
 * Turns a scene's JSON text into a tree of nodes with their components, or into null and one error
 * text. Both entry points parse the text under a depth limit and pass it to Build, which adds the
 * nodes of included files first and the scene's own after them. A Builder walks each node
 * recursively, while references between nodes wait in a shared LoadContext until all the files are
 * built. The first failure ends the load, and the half-built scene is dropped with its unique_ptr.
 */
#include "platform/content/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/JsonText.h"
#include "platform/content/Registry.h"
#include "platform/scene/Component.h"

namespace zuno {

namespace {

// How deeply a scene's nodes may nest, and its JSON text (each level of nodes takes two: the
// "children" array and the node's object).
constexpr int kMostNodeDepth = 100;
// The top object and its "nodes" array take levels 1 and 2, so a node at depth d opens at level 2d
// + 1. Depth 100 opens at 201, which leaves 55 of the 256 levels for its components and their
// field values.
constexpr int kMostJsonDepth = 2 * kMostNodeDepth + 56;

// A scene name stands for one file directly in the scenes folder: not empty, no '/' or '\\',
// not starting with '.', no control characters (scene names have spaces: "Main Menu").
bool IsSceneName(const std::string& name) {
    // With separators refused below, the leading dot is what keeps out "." and "..".
    if (name.empty() || name[0] == '.') return false;
    // The cast matters where char is signed: bytes of non-ASCII letters would be negative there
    // and count as control characters.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// Each step returns false as soon as something fails and its caller passes that on, so error holds
// the first failure. The context must outlive the builder, which keeps a reference to it.
struct Builder {
    LoadContext& ctx;
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }

    // An absent key counts as success and leaves out as the caller filled it.
    bool Vec(const Json& j, const char* key, Vec3& out, const std::string& where) {
        if (!j.contains(key)) return true;
        std::string e;
        if (!Codec<Vec3>::Load(out, j[key], ctx, e)) return Fail(where, std::string("\"") + key + "\": " + e);
        return true;
    }

    // `path` is the node's own path, built once from its parent's; depth 1 is a root.
    bool BuildNode(const Json& j, Node& node, const std::string& path, int depth) {
        const std::string where = "node " + path;
        // Unknown keys are refused before the node is changed, so a misspelt key gives an error
        // instead of being silently ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* known[] = {"name", "active", "position", "rotation", "scale", "components", "children"};
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) return Fail(where, "unknown key \"" + it.key() + "\"");
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(where, "\"active\" must be a bool");
            node.SetActive(j["active"].get<bool>());
        }
        // Starting from the node's current values lets the setters below run unconditionally: a
        // key the scene leaves out writes back what was there.
        Vec3 p = node.LocalPosition(), r = node.LocalEuler(), s = node.LocalScale();
        if (!Vec(j, "position", p, where) || !Vec(j, "rotation", r, where) || !Vec(j, "scale", s, where)) return false;
        node.SetLocalPosition(p);
        node.SetLocalEuler(r);
        node.SetLocalScale(s);
        if (j.contains("components")) {
            if (!j["components"].is_array()) return Fail(where, "\"components\" must be an array");
            for (auto& cj : j["components"])
                if (!BuildComponent(cj, node, where)) return false;
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) return Fail(where, "\"children\" must be an array");
            // An empty array passes at any depth. A node at depth 99 may have children, which land
            // at 100; a node at depth 100 may not.
            if (!j["children"].empty() && depth >= kMostNodeDepth)
                return Fail(where, "nodes nest deeper than " + std::to_string(kMostNodeDepth) + " levels");
            for (auto& child : j["children"]) {
                if (!child.is_object() || !child.contains("name") || !child["name"].is_string())
                    return Fail(where, "every child needs a \"name\"");
                const std::string name = child["name"].get<std::string>();
                // The child joins the tree before its content is read, so its components are
                // attached to a node already in place.
                Node* n = node.AddChild(name);
                if (!BuildNode(child, *n, path + "/" + name, depth + 1)) return false;
            }
        }
        return true;
    }

    bool BuildComponent(const Json& cj, Node& node, const std::string& nodeWhere) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            return Fail(nodeWhere, "every component needs a \"type\"");
        const std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = Registry::Instance().Find(type);
        if (!info) return Fail(nodeWhere, Registry::Instance().UnknownType(type));
        const std::string where = nodeWhere + ", component " + type;
        for (auto it = cj.begin(); it != cj.end(); ++it)
            if (it.key() != "type" && it.key() != "fields") return Fail(where, "unknown key \"" + it.key() + "\"");
        std::unique_ptr<Component> c = info->create();
        c->SetTypeName(type);
        // Ownership goes to the node before the fields are read. Fields load straight into the
        // attached object, since a reference field leaves its own address with the context to be
        // filled in later; the component must stay at this address until then.
        Component* raw = node.AttachComponent(std::move(c));
        if (!cj.contains("fields")) return true;
        const Json& fields = cj["fields"];
        if (!fields.is_object()) return Fail(where, "\"fields\" must be an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string fwhere = where + ", field " + it.key();
            const FieldInfo* f = info->description->FindField(it.key());
            if (!f) return Fail(where, UnknownField(*info->description, type, it.key()));
            if (!f->sceneSet) return Fail(fwhere, "this field is kept at run time; a scene cannot set it");
            // This must come before the load: a deferred reference copies the current place when
            // it is queued, and its later error would otherwise name an earlier field.
            ctx.SetWhere(fwhere);
            std::string e;
            if (!f->load(raw, it.value(), ctx, e)) return Fail(fwhere, e);
        }
        return true;
    }
};

}  // namespace

// Joins the parts without checking the name; ReadFile does that before opening the file.
std::string SceneLoader::FileOf(const std::string& sceneName) const { return dir_ + "/" + sceneName + ".json"; }

bool SceneLoader::ReadFile(const std::string& sceneName, Json& out, std::string& error) const {
    // A scene name (the house's door list, an include) is content: it names a file in the
    // scenes folder and nothing outside it.
    if (!IsSceneName(sceneName)) {
        error = "scene \"" + sceneName + "\": not a scene name (a scene is a file directly in the scenes folder)";
        return false;
    }
    const std::string file = FileOf(sceneName);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "scene \"" + sceneName + "\": cannot read " + file;
        return false;
    }
    std::stringstream ss;
    // An empty file gives empty text, which Parse then refuses as not valid JSON.
    ss << in.rdbuf();
    return Parse(ss.str(), file, out, error);
}

// On failure out keeps its old value. The file name serves just as the prefix of the error.
bool SceneLoader::Parse(const std::string& text, const std::string& file, Json& out, std::string& error) {
    std::string e;
    auto parsed = ParseJson(text, kMostJsonDepth, e);
    if (!parsed) {
        error = file + ": " + e;
        return false;
    }
    out = std::move(*parsed);
    return true;
}

std::unique_ptr<Scene> SceneLoader::LoadText(const std::string& text, const std::string& file, std::string& error,
                                             const std::vector<std::string>& alsoInclude) {
    // The text need not come from disk, but included scenes are still read from the scenes folder.
    Json data;
    if (!Parse(text, file, data, error)) return nullptr;
    return Build(data, file, error, alsoInclude);
}

std::unique_ptr<Scene> SceneLoader::Load(const std::string& sceneName, std::string& error,
                                         const std::vector<std::string>& alsoInclude) {
    Json data;
    if (!ReadFile(sceneName, data, error)) return nullptr;
    return Build(data, FileOf(sceneName), error, alsoInclude);
}

std::unique_ptr<Scene> SceneLoader::Build(const Json& data, const std::string& file, std::string& error,
                                          const std::vector<std::string>& alsoInclude) {
    // The order of tests matters: indexing a const JSON object by a key it lacks is undefined, so
    // contains comes first, here and in the checks below.
    if (!data.is_object() || !data.contains("nodes") || !data["nodes"].is_array()) {
        error = file + ": expected an object with a \"nodes\" array";
        return nullptr;
    }
    // The files whose nodes go first: the extra ones not named by the scene, then its own.
    std::vector<std::string> includes;
    std::vector<std::string> own;
    if (data.contains("include")) {
        if (!data["include"].is_array()) {
            error = file + ": \"include\" must be an array of scene names";
            return nullptr;
        }
        for (auto& i : data["include"]) {
            if (!i.is_string()) {
                error = file + ": \"include\" must be an array of scene names";
                return nullptr;
            }
            own.push_back(i.get<std::string>());
        }
    }
    // With extras A, B and a scene that includes B, C, the result is A, B, C: B keeps its place in
    // the scene's own list.
    for (auto& x : alsoInclude)
        if (std::find(own.begin(), own.end(), x) == own.end()) includes.push_back(x);
    includes.insert(includes.end(), own.begin(), own.end());

    // A missing name, or one that is not a string, falls back to the file label.
    std::string name = data.contains("name") && data["name"].is_string() ? data["name"].get<std::string>() : file;
    auto scene = std::make_unique<Scene>(name, &host_);
    // One context serves the includes and the main file, so references can cross between them.
    // Deferred lookups capture its address, so they have to run before this function returns.
    LoadContext ctx(*scene, assets_);
    Builder b{ctx, {}};
    auto buildNodes = [&](const Json& nodes, const std::string& from) {
        for (auto& nj : nodes) {
            if (!nj.is_object() || !nj.contains("name") || !nj["name"].is_string()) {
                error = from + ": every node needs a \"name\"";
                return false;
            }
            const std::string rootName = nj["name"].get<std::string>();
            Node* root = scene->AddRoot(rootName);
            if (!b.BuildNode(nj, *root, "/" + rootName, 1)) {
                // The texts add up from the outside in, for example: file, then "node /Hall/Door",
                // then the unknown key.
                error = from + ": " + b.error;
                return false;
            }
        }
        return true;
    };
    // Just the "nodes" of an included file are used. Its own "include" list is not followed, so
    // includes go one level deep and cannot loop.
    for (auto& inc : includes) {
        Json part;
        if (!ReadFile(inc, part, error)) {
            error = file + ": include: " + error;
            return nullptr;
        }
        if (!part.is_object() || !part.contains("nodes") || !part["nodes"].is_array()) {
            error = FileOf(inc) + ": expected an object with a \"nodes\" array";
            return nullptr;
        }
        if (!buildNodes(part["nodes"], FileOf(inc))) return nullptr;
    }
    if (!buildNodes(data["nodes"], file)) return nullptr;
    std::string e;
    // Runs after the last node is built, so a reference may name a node that comes later in the
    // file or in another one.
    if (!ctx.RunFixups(e)) {
        error = file + ": " + e;
        return nullptr;
    }
    return scene;
}

}  // namespace zuno
