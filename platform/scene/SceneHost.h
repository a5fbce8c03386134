// What scene objects ask of the engine that runs them, so that the scene layer needs nothing
// above it: the live list and the first frames of components, error lines, the timed
// sequences, destruction at the frame's end, the scene kept across loads, the end of what an
// owner started, and the names component classes are registered under. The engine is the
// one host; SceneHost::Current() is the same object as Engine::Current() (the engine made
// last and still alive). Depends on the sequence scheduler.
#pragma once

#include <string>

#include "platform/sequence/SequenceScheduler.h"

namespace zuno {

class Component;
class Node;
class Object;

class SceneHost {
public:
    static SceneHost* Current();
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    virtual SequenceScheduler& Sequences() = 0;
    virtual void ReportError(const std::string& text) = 0;     // an "error" line
    virtual void Destroy(Node& node) = 0;                      // marks it for the frame's end
    virtual void KeepAcrossLoads(Node& node) = 0;              // into the scene that is never unloaded
    virtual void EndOwned(const Object& owner) = 0;            // tweens, delayed calls tied to it
    virtual std::string TypeNameOf(const Component& c) const = 0;   // "" when it is not registered

protected:
    ~SceneHost() = default;
    static void MakeCurrent(SceneHost* host);

private:
    friend class Engine;      // the one host: Engine::Current() relies on it
    SceneHost() = default;
    friend class Component;
    virtual void ComponentCreated(Component& c) = 0;   // joins the live list (creation order)
    virtual void ComponentGone(Component& c) = 0;      // leaves it
    virtual void QueueStart(Component& c) = 0;         // "before the first frame" at the next chance
};

// On the current host; nothing without one.
void Destroy(Node& node);
void KeepAcrossLoads(Node& node);

}  // namespace zuno
