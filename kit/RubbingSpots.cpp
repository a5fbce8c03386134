/*
 * Turns the time a tool or a touch spends on each spot into cleaned spots. OnUpdate drives
 * RubWith, which tells Rubbing about contact, lets Contact add up the time and calls Cleaned when
 * a spot has had enough. Clean ends contact; reported, set by Finished, is what AllClean counts.
 */
#include "kit/RubbingSpots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ContentError.h"
#include "platform/engine/Engine.h"

namespace zuno {

void RubbingSpots::SetSpots(std::vector<Spot> spots) {
    spots_ = std::move(spots);
    // Both lists share one index, so they are replaced together and all progress starts from zero.
    state_.assign(spots_.size(), State{});
}

bool RubbingSpots::AllClean() const {
    return std::all_of(state_.begin(), state_.end(), [](const State& s) { return s.reported; });
}

Vec2 RubbingSpots::SpotPlace(int i) const {
    const Node* node = Valid(i) ? spots_[Index(i)].node.Get() : nullptr;
    return node ? node->Position().xy() : Vec2{};
}

void RubbingSpots::Touch(int i, float seconds) {
    // The longer time wins: with 0.5 s left, a touch of 0.2 s changes nothing.
    if (Valid(i)) state_[Index(i)].touched = std::max(state_[Index(i)].touched, seconds);
}

void RubbingSpots::OnUpdate() { RubWith(Tool(), GetEngine().time.deltaTime); }

// The room's hooks may raise signals whose subscribers set the spots afresh: the loop reads
// the lists by index every time.
void RubbingSpots::RubWith(const RubbingTool* tool, float dt) {
    if (held_) return;
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        // Read before the countdown, so a touch of 0.01 s still counts for one update when dt is
        // 0.016.
        const bool touched = state_[i].touched > 0;
        state_[i].touched = std::max(0.0f, state_[i].touched - dt);
        if (!tool && !touched) continue;
        const Node* node = spots_[i].node.Get();
        if (!node) {
            if (!reportedMissing_) ContentError(*this, "spot " + std::to_string(i) + " has no node: nothing can rub it");
            reportedMissing_ = true;
            continue;
        }
        bool contact = touched;
        if (!contact && tool && tool->Moving()) {
            const Vec2 a = tool->Place(), b = node->Position().xy();
            contact = std::hypot(a.x - b.x, a.y - b.y) < spots_[i].reach;
        }
        contact = contact && !state_[i].clean;
        const int index = static_cast<int>(i);
        Rubbing(index, contact);
        // Rubbing may have set a shorter list, so the index is checked again before Contact uses
        // it.
        if (!contact || i >= state_.size() || !Contact(index, dt)) continue;
        state_[i].clean = true;
        Cleaned(index);
    }
}

bool RubbingSpots::Contact(int i, float dt) {
    State& s = state_[Index(i)];
    // Separate rubs add up: with seconds at 1 and dt at 0.25, the fourth contact returns true.
    s.rubbed += dt;
    return s.rubbed >= spots_[Index(i)].seconds;
}

void RubbingSpots::Finished(int i) {
    if (!Valid(i) || state_[Index(i)].reported) return;
    // Marked before the signals, so a subscriber that calls Finished again for this spot raises
    // nothing twice.
    state_[Index(i)].reported = true;
    spotCleaned.Emit(i);
    if (AllClean()) allClean.Emit();
}

}  // namespace zuno
