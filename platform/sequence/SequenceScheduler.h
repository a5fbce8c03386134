// Runs the timed sequences of every component: starts them (first step inline), resumes
// those whose wait is over once a frame, and ends them with their component.
#pragma once

#include <vector>

#include "platform/sequence/Sequence.h"

namespace zuno {

class Component;

class SequenceScheduler {
public:
    ~SequenceScheduler();
    // Runs the first step now; the sequence is kept if it suspended.
    SequenceId Start(Sequence seq, Component* owner);
    // Ends a sequence; one that is running right now ends when it next suspends.
    void Stop(SequenceId id);
    bool IsRunning(SequenceId id) const;
    // Resumes, once each, the sequences whose wait is over at these clock readings.
    void ResumeDue(double gameTime, double realTime);
    int Count() const;

private:
    struct Entry {
        SequenceId id = 0;
        Sequence::Handle handle;
        Component* owner = nullptr;
        bool running = false;
        bool stopRequested = false;
    };
    void Step(std::size_t index);     // resumes entry index once
    void Retire(std::size_t index);   // destroys a finished or stopped entry
    void Compact();
    Entry* Find(SequenceId id);

    std::vector<Entry> entries_;
    SequenceId nextId_ = 1;
    int depth_ = 0;                   // > 0 while entries are being resumed
};

}  // namespace zuno
