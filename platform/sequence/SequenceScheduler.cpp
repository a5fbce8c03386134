/*
 * Owns the coroutine handles and advances them: Start runs the first step and ResumeDue the later
 * ones, both through Step, which retires what is done or stopped. A step may itself start or stop
 * sequences, so emptied entries stay in place until depth_ is back to zero and Compact can erase
 * them.
 */
#include "platform/sequence/SequenceScheduler.h"

#include <algorithm>

namespace zuno {

namespace {
constexpr double kTimeEpsilon = 1e-6;   // float steps that should land on a wait's end do
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

SequenceId SequenceScheduler::Start(Sequence seq, SequenceOwner* owner) {
    Entry e;
    e.id = nextId_++;
    e.handle = seq.Release();
    e.owner = owner;
    if (!e.handle) return e.id;
    // Has to precede the first step, because a Wait reached there reads the clock through it.
    e.handle.promise().scheduler = this;
    entries_.push_back(e);
    Step(entries_.size() - 1);
    // Inside another sequence's step this is left to the outer call, whose loop indices an erase
    // would shift.
    if (depth_ == 0) Compact();
    return e.id;
}

void SequenceScheduler::Stop(SequenceId id) {
    Entry* e = Find(id);
    if (!e || !e->handle) return;
    // A coroutine's frame cannot be destroyed while it executes, so the stop is only noted and
    // Step retires the entry once resume returns.
    if (e->running) {
        e->stopRequested = true;
        return;
    }
    e->handle.destroy();
    e->handle = {};
    if (depth_ == 0) Compact();
}

// A requested stop counts as ended at once, even though the handle lives on until the step
// returns.
bool SequenceScheduler::IsRunning(SequenceId id) const {
    for (auto& e : entries_)
        if (e.id == id) return e.handle && !e.stopRequested;
    return false;
}

int SequenceScheduler::Count() const {
    int n = 0;
    for (auto& e : entries_)
        if (e.handle && !e.stopRequested) ++n;
    return n;
}

void SequenceScheduler::ResumeDue(double gameTime, double realTime) {
    ++depth_;
    const std::size_t n = entries_.size();   // sequences started now wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Skips entries emptied earlier in this pass and those in mid-step, since resuming a
        // coroutine that is not suspended is undefined.
        if (!entries_[i].handle || entries_[i].running) continue;
        // A node on its way out acts no more: its sequences end with it at the frame's end.
        if (entries_[i].owner && !entries_[i].owner->ResumesSequences()) continue;
        const SequenceWait& w = entries_[i].handle.promise().wait;
        bool due = false;
        switch (w.kind) {
            case SequenceWait::Kind::NextFrame: due = true; break;
            // With the tolerance, a wait until 1.0 is already due at 0.9999995.
            case SequenceWait::Kind::GameTime: due = gameTime + kTimeEpsilon >= w.until; break;
            case SequenceWait::Kind::RealTime: due = realTime + kTimeEpsilon >= w.until; break;
            case SequenceWait::Kind::Condition: due = !w.condition || w.condition(); break;
        }
        if (due && entries_[i].handle) Step(i);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void SequenceScheduler::Step(std::size_t index) {
    ++depth_;
    entries_[index].running = true;
    Sequence::Handle h = entries_[index].handle;
    const SequenceId id = entries_[index].id;
    h.resume();
    // The vector may have grown while the step ran: find the entry again.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id != id) continue;
        entries_[i].running = false;
        if (h.done() || entries_[i].stopRequested) Retire(i);
        break;
    }
    --depth_;
}

void SequenceScheduler::Retire(std::size_t index) {
    Entry& e = entries_[index];
    if (e.owner) e.owner->SequenceEnded(e.id);
    if (e.handle) e.handle.destroy();
    // The empty handle is the mark Compact looks for.
    e.handle = {};
}

void SequenceScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

SequenceScheduler::Entry* SequenceScheduler::Find(SequenceId id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace zuno
