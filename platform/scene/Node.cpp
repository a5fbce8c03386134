/*
 * Keeps a tree in which each node owns its children and components, and carries changes of
 * activity and placement down it. World matrices are made on demand: a moved node marks itself,
 * its children and its followers stale, and the next read climbs through the frame or the parent
 * to rebuild what it needs. From here, component handlers run only while the tree's root belongs
 * to a live scene, so building a detached tree calls none.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneHost.h"

namespace zuno {

Node::Node(std::string name, SceneHost* host) : name_(std::move(name)), host_(host ? host : SceneHost::Current()) {}

Node::~Node() {
    // Children and components go first, while this node is still whole for them.
    children_.clear();
    components_.clear();
    // Leaves the followed node's list, which would otherwise keep a pointer to this dead node.
    SetFrame(nullptr);
    // Those that followed this node are placed through their parents from now on.
    for (Node* f : followers_) {
        // Written directly, since SetFrame would erase from followers_ while this loop walks it.
        f->frame_ = nullptr;
        f->WorldMoved();
    }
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
    // The effective state is compared, not the own flag: under a switched-off parent, switching a
    // child on changes nothing and calls no handler.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    if (was == now || destroyPending_) return;
    Scene* s = GetScene();
    if (s && s->IsLive()) PropagateActivation(now);
}

void Node::PropagateActivation(bool nowActive) {
    // Handlers may attach components and so move the vector's storage; an index with the size read
    // anew each pass survives that where an iterator would not.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A handler may have switched the node back; stop following a stale change.
        if (ActiveInHierarchy() != nowActive || destroyPending_) return;
        Component* c = components_[i].get();
        if (nowActive) c->Activate();
        else c->Deactivate();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i].get();
        // A child switched off by its own flag was inactive before and stays so, hence its whole
        // subtree is skipped.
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
    child->WorldMoved();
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
            // Ownership is taken out before the erase, which would otherwise delete this very
            // node.
            auto out = std::move(*it);
            siblings.erase(it);
            out->parent_ = nullptr;
            out->WorldMoved();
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
    if (frame_) return frame_->WorldMatrix();
    if (parent_) return parent_->WorldMatrix();
    return Mat4{};
}

void Node::MakeWorld() const {
    // ParentMatrix goes through WorldMatrix, so stale matrices further up are made first.
    world_ = ParentMatrix() * LocalMatrix();
    worldStale_ = false;
}

// A stale node's dependents are all stale already: making any of their matrices made this
// one's first, and every change since has marked them. So the marking stops there.
void Node::WorldMoved() {
    if (worldStale_) return;
    worldStale_ = true;
    for (auto& c : children_) c->WorldMoved();
    for (Node* f : followers_) f->WorldMoved();
}

// Only a change of value counts (bit for bit, so -0 and NaN count too): nodes set to where
// they already are every frame keep their matrices.
void Node::SetLocal(Vec3& field, Vec3 value) {
    const auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    if (bits(field.x) == bits(value.x) && bits(field.y) == bits(value.y) && bits(field.z) == bits(value.z)) return;
    field = value;
    WorldMoved();
}

void Node::SetFrame(Node* frame) {
    if (frame_ == frame) return;
    // The old frame's list holds this node exactly once while frame_ is set, so the find succeeds;
    // erasing end() would be undefined.
    if (frame_) frame_->followers_.erase(std::find(frame_->followers_.begin(), frame_->followers_.end(), this));
    if (frame) frame->followers_.push_back(this);
    frame_ = frame;
    WorldMoved();
}

Vec3 Node::Position() const { return WorldMatrix().Translation(); }

// Undoes the parent's placement: under an unrotated parent at x 10 with scale 2, world x 14 is
// stored as local x 2.
void Node::SetPosition(Vec3 world) { SetLocalPosition(ParentMatrix().Inverse().Point(world)); }

Vec3 Node::ParentEuler() const {
    if (frame_) return frame_->Euler();
    return parent_ ? parent_->Euler() : Vec3{};
}

Vec3 Node::Euler() const { return ParentEuler() + localEuler_; }

// With a parent at 30 degrees, asking for 45 stores 15, which Euler adds back to 45.
void Node::SetEuler(Vec3 world) { SetLocalEuler(world - ParentEuler()); }

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
    c->node_ = this;
    const Component& object = *c;
    c->class_ = ClassNumberOf(typeid(object));
    // classes_ and components_ must grow together, one entry each, because Get and ForEach pair
    // them by index.
    classes_.push_back(c->class_);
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
