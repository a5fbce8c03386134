// Scene nodes: a name, an own active flag, a parent, children by index, a transform
// (local position, Euler rotation in degrees, local scale; world values composed through
// the parents) and the components attached to it, found by kind (Kinds.h: a table read, no
// run-time type search). The world matrix is kept and made again only after a transform it
// depends on has changed (its own, a parent's, its frame's).
// A node owns its children and its components. Depends on math, Ref and Kinds; reaches its
// engine through SceneHost.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Kinds.h"
#include "platform/scene/Ref.h"

namespace zuno {

class Component;
class Scene;
class SceneHost;

class Node : public Object {
public:
    // Without a host, the current one (SceneHost::Current()).
    explicit Node(std::string name, SceneHost* host = nullptr);
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    SceneHost* Host() const { return host_; }   // the engine that runs it
    Scene* GetScene() const;                     // the scene whose tree holds this node
    std::string Path() const;                    // "/Root/Child/Node"

    // Activity. Switching a node in the current scene calls its components' handlers.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int i) const;                    // nullptr when i is out of range
    Node* FindChild(const std::string& name) const;
    Node* AddChild(std::string name);            // a new active child at the end
    Node* AddChild(std::unique_ptr<Node> child); // adopts a detached node
    std::unique_ptr<Node> Detach();              // removes this node from its parent
    int IndexInParent() const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

    // Transform. Local values are relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { SetLocal(localPosition_, p); }
    Vec3 LocalEuler() const { return localEuler_; }   // degrees
    void SetLocalEuler(Vec3 e) { SetLocal(localEuler_, e); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { SetLocal(localScale_, s); }
    Mat4 LocalMatrix() const { return Mat4::TRS(localPosition_, localEuler_, localScale_); }
    Mat4 WorldMatrix() const {
        if (worldStale_) MakeWorld();
        return world_;
    }
    Mat4 ParentMatrix() const;                   // world matrix of what this node's local values are relative to
    Vec3 Position() const;                       // world position
    void SetPosition(Vec3 world);
    Vec3 Euler() const;                          // world rotation (sum of the local ones; 2D use)
    void SetEuler(Vec3 world);

    // A node whose frame follows another node instead of its parent (a camera-space canvas
    // follows the camera): its world matrix is frame's world matrix times its local one.
    // Its place in the hierarchy (activity, ownership, paths) is unchanged.
    void SetFrame(Node* frame);
    Node* Frame() const { return frame_; }       // nullptr once the frame node is gone

    // Components, by kind: a class, a base class or an interface they implement.
    template <class T> T* Get() const {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (T* t = KindOf<T>(components_[i].get(), classes_[i])) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetAll() const {
        std::vector<T*> out;
        ForEach<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls f(T*) for every component of kind T, in order, without making a list; f must
    // not attach components to this node.
    template <class T, class F> void ForEach(F&& f) const {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (T* t = KindOf<T>(components_[i].get(), classes_[i])) f(t);
    }
    template <class T> T* GetInParents() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    template <class T, class... A> T* Add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Lifetime.
    bool DestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Scene;
    void MarkDestroyPending();
    void SetLocal(Vec3& field, Vec3 value);
    void MakeWorld() const;
    // The world matrix of this node and of everything placed through it must be made again.
    void WorldMoved();
    Vec3 ParentEuler() const;                    // world rotation of what the local one is relative to
    // Calls the components' lifecycle handlers for a change of activity in the hierarchy.
    void PropagateActivation(bool nowActive);

    std::string name_;
    SceneHost* host_ = nullptr;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;                     // set on roots; others ask their root
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable bool worldStale_ = true;
    mutable Mat4 world_;
    Node* frame_ = nullptr;                      // each side clears the other when it goes
    std::vector<Node*> followers_;               // nodes whose frame this node is
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<ClassNumber> classes_;           // the class of each component, by index
};

}  // namespace zuno
