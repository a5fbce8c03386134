// Components: the behaviour attached to a node. The engine calls the hooks below exactly
// once per event: created (on the node's first activation), enabled, before the first
// frame, every frame, disabled, destroyed. A component on an inactive node gets none of
// them until the node is activated. Timed sequences belong to their component and end
// when it is disabled or destroyed. Depends on the node, Ref, the sequences and the host
// (SceneHost.h) that the engine implements.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneHost.h"
#include "platform/sequence/Sequence.h"
#include "platform/sequence/SequenceScheduler.h"

namespace zuno {

class Engine;

class Component : public Object, private SequenceOwner {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *node_; }
    Node* NodePtr() const { return node_; }
    // The engine this component runs in: its node's, else the current one. Defined by the
    // engine (Engine.cpp), which is the host of every scene.
    Engine& GetEngine() const;
    SceneHost& Host() const;    // the same object, as the scene layer sees it
    const std::string& TypeName() const { return typeName_; }   // the registered class name
    ClassNumber Class() const { return class_; }   // Kinds.h; given when attached to a node
    void SetTypeName(std::string n) { typeName_ = std::move(n); }

    bool IsCreated() const { return created_; }
    bool IsEnabled() const { return enabled_; }
    bool IsStarted() const { return started_; }

    // Timed sequences: the first step runs inside this call.
    void StartSequence(Sequence seq);
    void StopAllSequences();
    // Ends at once everything this component started: its timed sequences, and the tweens,
    // chains and delayed calls made with SetOwner(*this). None of their callbacks runs. The
    // same happens to the owned tweens when the component is destroyed.
    void EndAllStarted();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Engine;
    bool ResumesSequences() const final { return !node_->DestroyPending(); }
    void SequenceEnded(SequenceId id) final;
    void Activate();     // create if needed, then enable
    void Deactivate();   // disable, ending sequences
    void Finish();       // destroyed: disable if needed, then OnDestroy

    Node* node_ = nullptr;
    ClassNumber class_ = kNoClassNumber;
    std::string typeName_;
    bool created_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool registered_ = false;   // in the engine's list of live components
    bool startQueued_ = false;
    std::vector<SequenceId> sequences_;
};

// A component as a T (its class, a base class or an interface it implements), or nullptr:
// a table read (Kinds.h), no run-time type search. A null component gives nullptr.
template <class T> T* KindOf(Component* c) { return c ? KindOf<T>(c, c->Class()) : nullptr; }

}  // namespace zuno
