/*
 * Runs the frame loop and decides when components start, update and are destroyed. Changes asked
 * for in the middle of a frame are recorded and carried out at set points: LoadScene leaves a
 * request for FinishSceneLoad, Destroy fills a queue for DestroyMarked, and QueueStart fills one
 * for RunStarts. The live list and the lists per kind share one scheme: ComponentGone nulls
 * entries and DropGone removes them later, so passes by index keep their place. Handlers may
 * change the scene while it is being walked, so activation and teardown go through Refs that are
 * tested again before use.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/content/Registry.h"
#include "platform/scene/Component.h"

namespace zuno {

// Every host is an engine.
Engine* Engine::Current() { return static_cast<Engine*>(SceneHost::Current()); }

Engine& Component::GetEngine() const { return static_cast<Engine&>(Host()); }

Engine::Engine() : persistent_(std::make_unique<Scene>("Kept", this)), previous_(Current()) {
    MakeCurrent(this);
    trace.SetClock(&time);
    persistent_->live_ = true;
}

// Made current again first, so that handlers run during teardown reach this engine through the
// free helpers. The engine that was current at construction is put back last.
Engine::~Engine() {
    MakeCurrent(this);
    UnloadScene();
    if (persistent_) {
        std::vector<Node*> roots;
        for (auto& r : persistent_->Roots()) roots.push_back(r.get());
        for (Node* r : roots) DestroyTree(*r);
        persistent_.reset();
    }
    MakeCurrent(previous_);
}

// After a pause the delta is capped by the last one run: with 0.016 before it and 30 seconds
// reported after it, the clock advances 0.016. Before any frame has run there is nothing to cap
// by, and the delta is taken as given.
void Engine::Frame(double unscaledDelta) {
    if (paused_) return;
    MakeCurrent(this);
    // Back from a pause, however long it was: the game goes on from where it stopped.
    if (resumed_ && lastDelta_ > 0) unscaledDelta = std::min(unscaledDelta, lastDelta_);
    resumed_ = false;
    lastDelta_ = unscaledDelta;
    time.Advance(unscaledDelta);                       // 1
    for (System* s : systems_) s->Input(*this);        // 2
    // Comes before RunStarts, so that starts queued while the new scene is activated run in this
    // same frame, ahead of the updates.
    FinishSceneLoad();                                 // 3
    RunStarts();
    RunUpdates();                                      // 4
    sequences.ResumeDue(time.time, time.unscaledTime); // 5
    for (System* s : systems_) s->Tweens(*this);       // 6
    for (System* s : systems_) s->Late(*this);
    DestroyMarked();                                   // 7
    for (System* s : systems_) s->Draw(*this);
}

void Engine::Pause() { SetPaused(true); }

void Engine::Resume() { SetPaused(false); }

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    MakeCurrent(this);
    paused_ = paused;
    if (!paused) resumed_ = true;
    trace.Emit(paused ? "pause" : "resume");
    for (System* s : systems_) s->Paused(*this, paused);
}

// Only records the request, so a handler of the current scene can call it without losing that
// scene while it runs. The last request wins: each overload clears what the other one left.
void Engine::LoadScene(const std::string& name) {
    pendingName_ = name;
    pendingScene_.reset();
    loadPending_ = true;
}

void Engine::LoadScene(std::unique_ptr<Scene> scene) {
    pendingScene_ = std::move(scene);
    pendingName_.clear();
    loadPending_ = true;
}

// Takes effect at once, unlike LoadScene; the scene must not be null, because it is dereferenced
// here.
void Engine::SetScene(std::unique_ptr<Scene> scene) {
    MakeCurrent(this);
    UnloadScene();
    scene_ = std::move(scene);
    ActivateScene(*scene_);
}

void Engine::FinishSceneLoad() {
    if (!loadPending_) return;
    if (gate_ && !pendingScene_ && !pendingName_.empty()) {
        std::string error;
        const SceneGate::State state = gate_->Prepare(pendingName_, error);
        // loadPending_ stays set, so the gate is asked again next frame.
        if (state == SceneGate::State::Waiting) return;   // the current scene goes on meanwhile
        if (state == SceneGate::State::Failed) {
            loadPending_ = false;
            log.Error(error);
            gate_->Dropped(pendingName_);
            return;
        }
    }
    // Cleared before any handler runs, so a LoadScene called while the old scene unloads or the
    // new one activates stays pending for the next frame.
    loadPending_ = false;
    std::unique_ptr<Scene> next = std::move(pendingScene_);
    if (!next) {
        std::string error;
        if (sceneSource_) next = sceneSource_(pendingName_, error);
        else error = "cannot load scene \"" + pendingName_ + "\": no scene source is set";
        if (!next) {
            log.Error(error.empty() ? "cannot load scene \"" + pendingName_ + "\"" : error);
            return;   // the app stays where it was
        }
    }
    UnloadScene();
    scene_ = std::move(next);
    ActivateScene(*scene_);
}

// The nodes are collected before the first Activate, since handlers may add or remove nodes during
// the walk. Components are reached by index with the size read afresh, and the node is tested
// before each one because the previous component may have switched it off or marked it for
// destruction.
void Engine::ActivateScene(Scene& scene) {
    scene.host_ = this;
    scene.live_ = true;
    std::vector<Ref<Node>> nodes;
    scene.Visit([&](Node& n) { nodes.emplace_back(&n); });
    for (auto& ref : nodes) {
        Node* n = ref.Get();
        if (!n || !n->ActiveInHierarchy() || n->DestroyPending()) continue;
        for (std::size_t i = 0; i < n->Components().size(); ++i) {
            if (!n->ActiveInHierarchy() || n->DestroyPending()) break;
            n->Components()[i]->Activate();
        }
    }
    trace.Emit("scene", {{"name", scene.Name()}});
}

void Engine::UnloadScene() {
    if (!scene_) return;
    std::vector<Component*> comps;
    scene_->Visit([&](Node& n) {
        for (auto& c : n.Components()) comps.push_back(c.get());
    });
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs)                                   // every component disabled first
        if (Component* c = r.Get()) c->Deactivate();
    for (auto& r : refs)                                   // then destroyed
        if (Component* c = r.Get()) c->Finish();
    for (System* s : systems_)
        for (auto& root : scene_->Roots()) s->NodeDestroyed(*this, *root);
    // Read now because the scene no longer exists when the systems are told.
    const int serial = scene_->Serial();
    scene_->live_ = false;
    scene_.reset();
    for (System* s : systems_) s->SceneUnloaded(*this, serial);
    DropGone();
}

void Engine::KeepAcrossLoads(Node& node) {
    Node* root = &node;
    if (root->GetScene() == persistent_.get()) return;
    // Taken while the node still has its parent, then set again after Detach so that the node does
    // not jump. Its children move along with it.
    const Vec3 world = root->Position();
    std::unique_ptr<Node> owned = root->Detach();
    if (!owned) return;
    owned->SetPosition(world);
    persistent_->AddRoot(std::move(owned));
}

// The mark makes a second call do nothing. Until DestroyMarked runs the node still exists, but
// RunStarts and RunUpdates pass over its components.
void Engine::Destroy(Node& node) {
    if (node.DestroyPending()) return;
    node.MarkDestroyPending();
    destroyQueue_.emplace_back(&node);
}

// Runs the handlers and notices but frees nothing; the caller does that. As in UnloadScene, every
// component is deactivated before the first is finished.
void Engine::DestroyTree(Node& node) {
    std::vector<Ref<Component>> comps;
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->Components()) comps.emplace_back(c.get());
        // Pushed in reverse so that the first child is popped first, giving parents before
        // children and siblings in order.
        for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(it->get());
    }
    for (auto& r : comps)
        if (Component* c = r.Get()) c->Deactivate();
    for (auto& r : comps)
        if (Component* c = r.Get()) c->Finish();
    for (System* s : systems_) s->NodeDestroyed(*this, node);
}

void Engine::DestroyMarked() {
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {   // handlers may queue more
        Node* n = destroyQueue_[i].Get();
        // Reads null when an earlier entry already took the node with it: with /A and then /A/B
        // queued, freeing /A frees B too.
        if (!n) continue;
        DestroyTree(*n);
        std::unique_ptr<Node> owned = n->Detach();
        owned.reset();
    }
    destroyQueue_.clear();
    DropGone();
}

Node* Engine::FindNode(const std::string& path) const {
    if (scene_)
        if (Node* n = scene_->Find(path)) return n;
    return persistent_ ? persistent_->Find(path) : nullptr;
}

void Engine::RemoveSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::ComponentCreated(Component& c) {
    live_.push_back(&c);
    for (auto& list : kindLists_)
        if (list && list->is(&c)) list->live.push_back(&c);
}

// Entries are nulled, not erased, because a pass may be under way: if B goes while A updates, [A,
// B, C] becomes [A, null, C] and index 2 still finds C.
void Engine::ComponentGone(Component& c) {
    gone_ = true;
    std::replace(live_.begin(), live_.end(), &c, static_cast<Component*>(nullptr));
    for (auto& list : kindLists_)
        if (list) std::replace(list->live.begin(), list->live.end(), &c, static_cast<Component*>(nullptr));
}

void Engine::DropGone() {
    if (!gone_) return;
    gone_ = false;
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    for (auto& list : kindLists_)
        if (list) list->live.erase(std::remove(list->live.begin(), list->live.end(), nullptr), list->live.end());
}

// The counter is shared by all engines, so a type keeps its number from one engine to the next.
std::size_t Engine::NextTypeNumber() {
    static std::size_t next = 0;
    return next++;
}

// Filled from live_, so it keeps creation order; ComponentCreated extends it from then on. Numbers
// come from one shared counter, so resizing can leave null slots for types not asked for here.
// Each list sits behind its own pointer, so the returned reference survives a later resize.
const std::vector<Component*>& Engine::MakeKindList(std::size_t n, bool (*is)(Component*)) const {
    if (kindLists_.size() <= n) kindLists_.resize(n + 1);
    auto list = std::make_unique<KindList>();
    list->is = is;
    for (Component* c : live_)
        if (c && is(c)) list->live.push_back(c);
    kindLists_[n] = std::move(list);
    return kindLists_[n]->live;
}

void Engine::QueueStart(Component& c) { startQueue_.emplace_back(&c); }

std::string Engine::TypeNameOf(const Component& c) const {
    const TypeInfo* t = Registry::Instance().Of(c);
    return t ? t->name : std::string();
}

void Engine::RunStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {     // a start may enable more
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        // Cleared before the tests, so a component skipped because it is disabled does not stay
        // flagged as queued.
        c->startQueued_ = false;
        if (!c->enabled_ || c->started_ || c->node_->DestroyPending()) continue;
        // Set before the call, so an OnStart that throws is logged and not run again, and the
        // component still gets updates.
        c->started_ = true;
        try {
            c->OnStart();
        } catch (const std::exception& e) {
            log.Error(c->TypeName() + " on " + c->node_->Path() + ": " + e.what());
        }
    }
    startQueue_.clear();
}

void Engine::RunUpdates() {
    // The count is fixed up front, so components created during the pass wait for a later frame.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->enabled_ || !c->started_ || c->node_->DestroyPending()) continue;
        try {
            c->OnUpdate();
        } catch (const std::exception& e) {
            log.Error(c->TypeName() + " on " + c->node_->Path() + ": " + e.what());
        }
    }
}

// This and the helpers below do nothing when no engine is current.
void PrefetchScene(const std::string& name) {
    if (Engine* e = Engine::Current()) e->PrefetchScene(name);
}

void LoadScene(const std::string& name) {
    if (Engine* e = Engine::Current()) e->LoadScene(name);
}

void LogLine(const std::string& line) {
    if (Engine* e = Engine::Current()) e->log.Write(line);
}

}  // namespace zuno
