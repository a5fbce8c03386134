/*
 * Owns a scene's root nodes and finds nodes by path. Adding a root links it to the scene, and
 * removing it cuts the link and returns ownership; neither calls a component handler.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneHost.h"

namespace zuno {

namespace {
int g_nextSerial = 1;
}

Scene::Scene(std::string name, SceneHost* host)
    : name_(std::move(name)), host_(host ? host : SceneHost::Current()), serial_(g_nextSerial++) {}

Scene::~Scene() = default;

Node* Scene::AddRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name), host_)); }

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    node->scene_ = this;
    node->parent_ = nullptr;
    roots_.push_back(std::move(node));
    return roots_.back().get();
}

std::unique_ptr<Node> Scene::RemoveRoot(Node* node) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == node) {
            auto out = std::move(*it);
            roots_.erase(it);
            out->scene_ = nullptr;
            return out;
        }
    }
    return nullptr;
}

Node* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

Node* Scene::Find(const std::string& path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    Node* cur = nullptr;
    std::size_t pos = 1;
    // For "/A/B" the passes take A from the roots, then B from A's children, and stop at position
    // 5, past the length 4. A trailing slash adds an empty last name, which matches only a node
    // whose name is empty.
    while (pos <= path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        cur = cur ? cur->FindChild(part) : FindRoot(part);
        if (!cur) return nullptr;
        pos = end + 1;
    }
    return cur;
}

}  // namespace zuno
