#include "platform/scene/Node.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneHost.h"

namespace zuno {

Node::Node(std::string name, SceneHost* host) : name_(std::move(name)), host_(host ? host : SceneHost::Current()) {}

Node::~Node() {
    // Children and components go first, while this node is still whole for them.
    children_.clear();
    components_.clear();
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

std::string Node::Path() const {
    std::string p;
    for (const Node* n = this; n; n = n->parent_) p = "/" + n->name_ + p;
    return p;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    if (was == now || destroyPending_) return;
    Scene* s = GetScene();
    if (s && s->IsLive()) PropagateActivation(now);
}

void Node::PropagateActivation(bool nowActive) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A handler may have switched the node back; stop following a stale change.
        if (ActiveInHierarchy() != nowActive || destroyPending_) return;
        Component* c = components_[i].get();
        if (nowActive) c->Activate();
        else c->Deactivate();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i].get();
        if (child->activeSelf_ && !child->destroyPending_) child->PropagateActivation(nowActive);
    }
}

Node* Node::Child(int i) const {
    if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(i)].get();
}

Node* Node::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name), host_)); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    child->scene_ = nullptr;
    if (!child->host_) child->host_ = host_;
    children_.push_back(std::move(child));
    Node* raw = children_.back().get();
    Scene* s = GetScene();
    if (s && s->IsLive() && raw->ActiveInHierarchy()) raw->PropagateActivation(true);
    return raw;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) {
        if (scene_) return scene_->RemoveRoot(this);
        return nullptr;
    }
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            auto out = std::move(*it);
            siblings.erase(it);
            out->parent_ = nullptr;
            return out;
        }
    }
    return nullptr;
}

int Node::IndexInParent() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

Mat4 Node::ParentMatrix() const {
    if (Node* f = frame_.Get()) return f->WorldMatrix();
    if (parent_) return parent_->WorldMatrix();
    return Mat4{};
}

Mat4 Node::WorldMatrix() const { return ParentMatrix() * LocalMatrix(); }

Vec3 Node::Position() const { return WorldMatrix().Translation(); }

void Node::SetPosition(Vec3 world) { localPosition_ = ParentMatrix().Inverse().Point(world); }

Vec3 Node::ParentEuler() const {
    if (Node* f = frame_.Get()) return f->Euler();
    return parent_ ? parent_->Euler() : Vec3{};
}

Vec3 Node::Euler() const { return ParentEuler() + localEuler_; }

void Node::SetEuler(Vec3 world) { localEuler_ = world - ParentEuler(); }

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
    c->node_ = this;
    if (c->TypeName().empty())
        if (SceneHost* h = host_ ? host_ : SceneHost::Current()) c->SetTypeName(h->TypeNameOf(*c));
    components_.push_back(std::move(c));
    Component* raw = components_.back().get();
    Scene* s = GetScene();
    if (s && s->IsLive() && ActiveInHierarchy() && !destroyPending_) raw->Activate();
    return raw;
}

void Node::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& c : children_) c->MarkDestroyPending();
}

}  // namespace zuno
