// The engine: owns the scenes, the clock and the services, and runs the frame loop.
// One frame, in order:
//   1. advance the clock
//   2. input systems (pointer events)
//   3. finish a requested scene load, then "before the first frame" for new components
//   4. every-frame handlers
//   5. resume timed sequences whose waits are over
//   6. tweens and delayed calls, then late systems (animation, particles, sound)
//   7. destroy what was marked; draw
// Several engines may exist one after another (tests); Current() is the one that was made
// last and is still alive, which free helpers (Tweens, LogLine, Destroy) reach.
// The engine is the host of its scenes (SceneHost.h): what the scene layer asks of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/System.h"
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

    // Runs one frame of `unscaledDelta` seconds of real time.
    void Frame(double unscaledDelta);

    Time time;
    Trace trace;
    Log log{&trace};
    Random random;
    SequenceScheduler sequences{&time, &log};
    Assets assets;

    // Scenes.
    using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Asks for a scene by name; it replaces the current one at the next frame boundary.
    void LoadScene(const std::string& name);
    // Replaces the current scene with a built one at the next frame boundary.
    void LoadScene(std::unique_ptr<Scene> scene);
    // Makes a built scene current now (tests and start-up; runs no "before the first frame").
    void SetScene(std::unique_ptr<Scene> scene);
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
    template <class T> T* FindFirst() const {
        for (Component* c : live_)
            if (c)
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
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
    template <class T> void Provide(T* service) { services_[std::type_index(typeid(T))] = service; }
    template <class T> T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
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
    void FinishSceneLoad();
    void RunStarts();
    void RunUpdates();
    void DestroyMarked();
    void DestroyTree(Node& node);           // handlers and notices for a subtree about to go
    void ActivateScene(Scene& scene);
    void UnloadScene();

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> pendingScene_;
    std::string pendingName_;
    bool loadPending_ = false;
    SceneSource sceneSource_;
    std::vector<Component*> live_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Node>> destroyQueue_;
    std::vector<System*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::shared_ptr<void>> owned_;
    Engine* previous_ = nullptr;
};

// Free helpers for components, on the current engine (Destroy and KeepAcrossLoads: SceneHost.h).
void LoadScene(const std::string& name);
void LogLine(const std::string& line);

}  // namespace zuno
