// The engine: owns the scenes, the clock and the services, and runs the frame loop.
// One frame, in order:
//   1. advance the clock
//   2. input systems (pointer events)
//   3. finish a requested scene load (once its gate has the content in), then "before the
//      first frame" for new components
//   4. every-frame handlers
//   5. resume timed sequences whose waits are over
//   6. tweens and delayed calls, then late systems (animation, particles, sound)
//   7. destroy what was marked; draw
// A paused engine (the window hidden or minimised, the page hidden) runs no frames: its clock
// stands still, and with it the tweens, sequences, delayed calls, animation and sound; a
// press under way ends as if released. Everything goes on from there when it is resumed.
// Several engines may exist one after another (tests); Current() is the one that was made
// last and is still alive, which free helpers (Tweens, LogLine, Destroy) reach.
// The engine is the host of its scenes (SceneHost.h): what the scene layer asks of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/SceneGate.h"
#include "platform/engine/System.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneHost.h"
#include "platform/sequence/SequenceScheduler.h"

namespace zuno {

class Component;

class Engine final : public SceneHost {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame of `unscaledDelta` seconds of real time; nothing while paused. The first
    // frame after a pause counts for no longer than the last one before it.
    void Frame(double unscaledDelta);

    // Pausing and resuming: each writes its trace event (`pause`, `resume`) and tells every
    // system (System::Paused); a second call of the same kind does nothing.
    void Pause();
    void Resume();
    bool Paused() const { return paused_; }

    Time time;
    Trace trace;
    Log log{&trace};
    Random random;
    SequenceScheduler sequences{&time, &log};
    Assets assets;

    // Scenes.
    using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // A gate that a scene's content must pass before it loads (nullptr: none).
    void SetSceneGate(SceneGate* gate) { gate_ = gate; }
    // Asks the gate to fetch the content of a scene that may come next.
    void PrefetchScene(const std::string& name) {
        if (gate_) gate_->Prefetch(name);
    }
    // Asks for a scene by name; it replaces the current one at the next frame boundary.
    void LoadScene(const std::string& name);
    // Replaces the current scene with a built one at the next frame boundary.
    void LoadScene(std::unique_ptr<Scene> scene);
    // Makes a built scene current now (tests and start-up; runs no "before the first frame").
    void SetScene(std::unique_ptr<Scene> scene);
    // Whether a requested load has not yet finished or been dropped (its content still
    // coming, or not yet at its frame boundary).
    bool LoadPending() const { return loadPending_; }
    Scene* CurrentScene() const { return scene_.get(); }
    int CurrentSceneSerial() const { return scene_ ? scene_->Serial() : 0; }
    Scene& Persistent() { return *persistent_; }
    // Moves a node (to the root first) into the process-wide scene that survives loads.
    void KeepAcrossLoads(Node& node) override;
    // Marks a node for destruction at the end of this frame.
    void Destroy(Node& node) override;
    // Finds a node by path, first in the current scene, then among the kept ones.
    Node* FindNode(const std::string& path) const;

    // Components alive (created) in load order.
    const std::vector<Component*>& LiveComponents() const { return live_; }
    // The live components of kind T (a class, a base class, an interface), in the same order:
    // kept up to date as components come and go, so a pass over them looks at nothing else.
    // One destroyed during the frame reads null until the frame's end. The list grows when
    // a component of kind T is created: index it afresh after anything that may create one.
    template <class T> const std::vector<Component*>& LiveOfKind() const {
        const std::size_t n = TypeNumber<T>();
        if (n < kindLists_.size() && kindLists_[n]) return kindLists_[n]->live;
        return MakeKindList(n, [](Component* c) { return KindOf<T>(c) != nullptr; });
    }
    template <class T> T* FindFirst() const {
        for (Component* c : LiveOfKind<T>())
            if (c) return KindOf<T>(c);
        return nullptr;
    }
    // Calls f(T&) for every live component of kind T that is switched on and not about to be
    // destroyed, in creation order, those that f's handlers create included.
    template <class T, class F> void ForEachEnabled(F&& f) const {
        const std::vector<Component*>& live = LiveOfKind<T>();
        for (std::size_t i = 0; i < live.size(); ++i)
            if (Component* c = live[i]; c && c->IsEnabled() && !c->GetNode().DestroyPending()) f(*KindOf<T>(c));
    }

    // Systems take part in the frame in the order they are added.
    void AddSystem(System* system) { systems_.push_back(system); }
    void RemoveSystem(System* system);
    const std::vector<System*>& Systems() const { return systems_; }
    // Every system ends what this owner started (tweens, delayed calls tied to it).
    void EndOwned(const Object& owner) override {
        for (System* s : systems_) s->OwnerEnded(*this, owner);
    }

    // Services by interface type: backends provide, facilities ask.
    // A service is a slot numbered per interface type, so asking for one is an index.
    template <class T> void Provide(T* service) {
        const std::size_t n = TypeNumber<T>();
        if (services_.size() <= n) services_.resize(n + 1, nullptr);
        services_[n] = service;
    }
    template <class T> T* Service() const {
        const std::size_t n = TypeNumber<T>();
        return n < services_.size() ? static_cast<T*>(services_[n]) : nullptr;
    }
    // Keeps an object alive as long as the engine (facilities the app set up).
    template <class T> T* Own(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        owned_.push_back(std::shared_ptr<void>(std::move(obj)));
        return raw;
    }

    // The rest of what scenes ask of their host.
    SequenceScheduler& Sequences() override { return sequences; }
    void ReportError(const std::string& text) override { log.Error(text); }
    std::string TypeNameOf(const Component& c) const override;

private:
    void ComponentCreated(Component& c) override;
    void ComponentGone(Component& c) override;
    void QueueStart(Component& c) override;
    struct KindList {
        bool (*is)(Component*) = nullptr;
        std::vector<Component*> live;
    };
    // Process-wide numbers for the types asked for by kind or as services, from 0 up.
    static std::size_t NextTypeNumber();
    template <class T> static std::size_t TypeNumber() {
        static const std::size_t n = NextTypeNumber();
        return n;
    }
    const std::vector<Component*>& MakeKindList(std::size_t n, bool (*is)(Component*)) const;
    void DropGone();                        // the null entries of the lists of live components
    void FinishSceneLoad();
    void RunStarts();
    void RunUpdates();
    void DestroyMarked();
    void DestroyTree(Node& node);           // handlers and notices for a subtree about to go
    void ActivateScene(Scene& scene);
    void UnloadScene();

    void SetPaused(bool paused);

    bool paused_ = false;
    bool resumed_ = false;                  // the next frame is the first after a pause
    double lastDelta_ = 0;                  // the unscaled delta of the last frame run
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> pendingScene_;
    std::string pendingName_;
    bool loadPending_ = false;
    SceneSource sceneSource_;
    SceneGate* gate_ = nullptr;
    std::vector<Component*> live_;
    mutable std::vector<std::unique_ptr<KindList>> kindLists_;   // by TypeNumber
    bool gone_ = false;                                          // null entries to drop
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Node>> destroyQueue_;
    std::vector<System*> systems_;
    std::vector<void*> services_;                                // by TypeNumber
    std::vector<std::shared_ptr<void>> owned_;
    Engine* previous_ = nullptr;
};

// Free helpers for components, on the current engine (Destroy and KeepAcrossLoads: SceneHost.h).
void LoadScene(const std::string& name);
void PrefetchScene(const std::string& name);
void LogLine(const std::string& line);

}  // namespace zuno
