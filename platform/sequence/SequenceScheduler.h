// Runs the timed sequences of every component: starts them (first step inline), resumes
// those whose wait is over once a frame, and ends them with their owner. Waits read the
// clock it is given; a sequence that throws becomes a line in the log it is given.
// Depends on the clock and the log (core) only: owners are reached through SequenceOwner.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sequence/Sequence.h"

namespace zuno {

// What the scheduler asks of the one a sequence belongs to (a component).
class SequenceOwner {
public:
    // False while the owner is on its way out: its sequences are not resumed any more.
    virtual bool ResumesSequences() const = 0;
    // One of its sequences finished or was stopped.
    virtual void SequenceEnded(SequenceId id) = 0;

protected:
    ~SequenceOwner() = default;
};

class SequenceScheduler {
public:
    SequenceScheduler(const Time* clock = nullptr, Log* log = nullptr) : clock_(clock), log_(log) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the first step now; the sequence is kept if it suspended.
    SequenceId Start(Sequence seq, SequenceOwner* owner);
    // Ends a sequence; one that is running right now ends when it next suspends.
    void Stop(SequenceId id);
    bool IsRunning(SequenceId id) const;
    // Resumes, once each, the sequences whose wait is over at these clock readings.
    void ResumeDue(double gameTime, double realTime);
    int Count() const;

    // For the waits and the sequences themselves.
    double GameTime() const { return clock_ ? clock_->time : 0.0; }           // seconds
    double RealTime() const { return clock_ ? clock_->unscaledTime : 0.0; }   // seconds
    void Report(const std::string& error) {
        if (log_) log_->Error(error);
    }

private:
    struct Entry {
        SequenceId id = 0;
        Sequence::Handle handle;
        SequenceOwner* owner = nullptr;
        bool running = false;
        bool stopRequested = false;
    };
    void Step(std::size_t index);     // resumes entry index once
    void Retire(std::size_t index);   // destroys a finished or stopped entry
    void Compact();
    Entry* Find(SequenceId id);

    const Time* clock_;
    Log* log_;
    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
    int depth_ = 0;                   // > 0 while entries are being resumed
};

}  // namespace zuno
