/*
 * Drives a component through its life with flags that make repeated calls harmless. Activate
 * creates once, then enables and queues the start; Deactivate undoes the enabling; Finish
 * disables, destroys and leaves the host's list. Hooks run through Guarded, and sequences are
 * tracked by id so that they can be stopped with their component.
 */
#include "platform/scene/Component.h"

#include <algorithm>
#include <exception>

namespace zuno {

namespace {
// Runs one lifecycle handler; an exception becomes an error line instead of a crash.
template <class F> void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        c.Host().ReportError(c.TypeName() + " on " + c.GetNode().Path() + " (" + what + "): " + e.what());
    }
}
}  // namespace

Component::~Component() {
    // Loops over a copy, because a stopped sequence may report back through SequenceEnded, which
    // edits the list. Without a current host there is nothing to tell.
    if (!sequences_.empty())
        if (SceneHost* h = SceneHost::Current())
            for (SequenceId id : std::vector<SequenceId>(sequences_)) h->Sequences().Stop(id);
    if (registered_)
        if (SceneHost* h = SceneHost::Current()) h->ComponentGone(*this);
}

SceneHost& Component::Host() const {
    SceneHost* h = node_ ? node_->Host() : nullptr;
    return h ? *h : *SceneHost::Current();
}

void Component::SequenceEnded(SequenceId id) {
    sequences_.erase(std::remove(sequences_.begin(), sequences_.end(), id), sequences_.end());
}

void Component::Activate() {
    SceneHost& e = Host();
    if (!created_) {
        created_ = true;
        registered_ = true;
        e.ComponentCreated(*this);
        Guarded(*this, "created", [&] { OnCreate(); });
    }
    // Checked after OnCreate, which may itself have switched the node off or destroyed it.
    if (enabled_ || !node_->ActiveInHierarchy() || node_->DestroyPending()) return;
    // Set before the hook, so OnEnable can already start sequences.
    enabled_ = true;
    Guarded(*this, "enabled", [&] { OnEnable(); });
    // OnEnable may have disabled the component again, in which case no start is queued.
    if (!started_ && !startQueued_ && enabled_) {
        startQueued_ = true;
        e.QueueStart(*this);
    }
}

void Component::Deactivate() {
    if (!enabled_) return;
    // Cleared first, so OnDisable cannot start a new sequence.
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
        Host().ComponentGone(*this);
    }
}

void Component::EndAllStarted() {
    StopAllSequences();
    Host().EndOwned(*this);
}

void Component::StartSequence(Sequence seq) {
    SceneHost& e = Host();
    if (!enabled_) {
        e.ReportError(TypeName() + " on " + node_->Path() + ": a timed sequence cannot start while the component is switched off");
        return;
    }
    const SequenceId id = e.Sequences().Start(std::move(seq), this);
    // The first step runs inside Start, so a short sequence may already be over and its id must
    // not be kept.
    if (e.Sequences().IsRunning(id)) sequences_.push_back(id);
}

void Component::StopAllSequences() {
    if (sequences_.empty()) return;
    std::vector<SequenceId> ids;
    // Emptying the list first keeps SequenceEnded from changing the ids being looped over.
    ids.swap(sequences_);
    SceneHost& e = Host();
    for (SequenceId id : ids) e.Sequences().Stop(id);
}

}  // namespace zuno
