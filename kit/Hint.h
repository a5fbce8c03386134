// What a room says a child may usefully do next, for the idle reminder (HintReminder.h): a
// gesture on a node (tap it, drag it to a target, rub the tool over a spot). Every room's
// hub, game and manager implements HintSource: each frame the reminder asks the live sources
// in creation order and shows the first answer, so a source answers only for the stage it
// owns while that stage takes input (a hub while its tap targets are on, a game while it is
// open and nothing of it plays out) and says nothing otherwise.
//  - `stage` names the stage of the source the hint belongs to and `done` how far the child
//    has got in it (drops accepted, spots cleaned, choices made): a change of either is
//    progress, and the reminder counts its idle time afresh.
//  - `cue`: the stage's gesture is new to a child (the sponge, the soap, the towel, the
//    brush, the flush lever, the tidying items), so the hand shows it once when the stage
//    first shows in a visit, before any idle time, and writes no trace line for it.
//  - `repeat`, given to NextHint, counts the reminders already shown in this stage, so a
//    source with several useful answers (a hub's tap targets, the cereal's choices) can show
//    them in turn.
// Helpers build the common answers; NextRub finds the next spot to rub among the live spot
// sets of the scene (the rubbing piece, RubbingSpots.h).
// Depends on the scene core and the engine (for the live spot sets).
#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Component.h"

namespace zuno {

class Engine;

enum class Gesture { Tap, Drag, Rub };

// "tap", "drag", "rub": the word the trace's `hint` line carries.
const char* GestureName(Gesture g);

struct Hint {
    Gesture gesture = Gesture::Tap;
    Ref<Node> target;          // what the hand taps, or takes hold of (the item, the tool)
    Ref<Node> to;              // where it goes with it (the drop target, the spot); empty for a tap
    int stage = 0;             // the source's stage the hint belongs to
    int done = 0;              // how far the child has got in that stage
    bool cue = false;          // show the gesture once when the stage first shows
};

class HintSource {
public:
    // The next useful thing now, or nothing (this source's stage is not shown or does not
    // take input). `repeat`: reminders already shown in this stage.
    virtual std::optional<Hint> NextHint(int repeat) const = 0;

protected:
    ~HintSource() = default;
};

inline Node* NodeOf(Node* n) { return n; }
inline Node* NodeOf(const Component* c) { return c ? c->NodePtr() : nullptr; }

// Whether a tap on the node can land: it is shown, a 2D collider on it is switched on, and no
// UI group above it takes input away.
bool Tappable(const Node* node);
// A tap on `target` (nothing when it is not Tappable).
std::optional<Hint> TapHint(Node* target, int stage, int done = 0);
// A tap on one of `targets` in turn (entry `repeat` modulo the live ones); nothing when none
// is Tappable.
// Asked every frame, so it counts rather than collects (a steady frame allocates nothing).
template <class T> std::optional<Hint> TapOneOf(const std::vector<Ref<T>>& targets, int repeat, int stage, int done = 0) {
    return PickOne(targets, repeat, [](const Node* n) { return Tappable(n); },
                   [&](Node* n) { return TapHint(n, stage, done); });
}
// Entry `repeat` (modulo their number) of the entries whose node passes `ok`, made a hint
// by `make`; nothing when none passes.
template <class T, class Ok, class Make>
std::optional<Hint> PickOne(const std::vector<Ref<T>>& entries, int repeat, Ok&& ok, Make&& make) {
    int live = 0;
    for (const Ref<T>& e : entries)
        if (ok(NodeOf(e.Get()))) ++live;
    if (live == 0) return std::nullopt;
    int k = (repeat < 0 ? 0 : repeat) % live;
    for (const Ref<T>& e : entries)
        if (Node* n = NodeOf(e.Get()); ok(n) && k-- == 0) return make(n);
    return std::nullopt;
}
// A drag of `item` onto `to` (nothing when either is empty or switched off).
std::optional<Hint> DragHint(Node* item, Node* to, int stage, int done = 0);
class RubbingSpots;
// The first spot of `set` that is not clean, with its tool rubbed over it; nothing while the
// set has no tool, is held or is all clean. `done` counts its clean spots.
std::optional<Hint> RubHint(const RubbingSpots& set, int stage, bool cue);
// The first spot that is not clean, of the first live spot set that has a tool and is not
// held: the tool rubbed over it. `done` counts the clean spots of that set.
std::optional<Hint> NextRub(const Engine& engine, int stage, bool cue);

}  // namespace zuno
