#include "platform/scene/Component.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Engine.h"

namespace zuno {

namespace {
// Runs one lifecycle handler; an exception becomes an error line instead of a crash.
template <class F> void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        c.GetEngine().log.Error(c.TypeName() + " on " + c.GetNode().Path() + " (" + what + "): " + e.what());
    }
}
}  // namespace

Component::~Component() {
    if (!sequences_.empty())
        if (Engine* e = Engine::Current())
            for (SequenceId id : std::vector<SequenceId>(sequences_)) e->sequences.Stop(id);
    if (registered_)
        if (Engine* e = Engine::Current()) e->Unregister(this);
}

Engine& Component::GetEngine() const {
    Engine* e = node_ ? node_->GetEngine() : nullptr;
    return e ? *e : *Engine::Current();
}

void Component::Activate() {
    Engine& e = GetEngine();
    if (!created_) {
        created_ = true;
        registered_ = true;
        e.Register(this);
        Guarded(*this, "created", [&] { OnCreate(); });
    }
    if (enabled_ || !node_->ActiveInHierarchy() || node_->DestroyPending()) return;
    enabled_ = true;
    Guarded(*this, "enabled", [&] { OnEnable(); });
    if (!started_ && !startQueued_ && enabled_) {
        startQueued_ = true;
        e.QueueStart(this);
    }
}

void Component::Deactivate() {
    if (!enabled_) return;
    enabled_ = false;
    StopAllSequences();
    Guarded(*this, "disabled", [&] { OnDisable(); });
}

void Component::Finish() {
    Deactivate();
    StopAllSequences();
    if (created_) {
        Guarded(*this, "destroyed", [&] { OnDestroy(); });
        created_ = false;
    }
    if (registered_) {
        registered_ = false;
        GetEngine().Unregister(this);
    }
}

void Component::EndAllStarted() {
    StopAllSequences();
    GetEngine().EndOwned(*this);
}

void Component::StartSequence(Sequence seq) {
    Engine& e = GetEngine();
    if (!enabled_) {
        e.log.Error(TypeName() + " on " + node_->Path() + ": a timed sequence cannot start while the component is switched off");
        return;
    }
    const SequenceId id = e.sequences.Start(std::move(seq), this);
    if (e.sequences.IsRunning(id)) sequences_.push_back(id);
}

void Component::StopAllSequences() {
    if (sequences_.empty()) return;
    std::vector<SequenceId> ids;
    ids.swap(sequences_);
    Engine& e = GetEngine();
    for (SequenceId id : ids) e.sequences.Stop(id);
}

}  // namespace zuno
