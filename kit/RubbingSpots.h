// Spots that a tool cleans by rubbing: the room kit's one rubbing piece. A room's component
// derives from it, names its spots (SetSpots: a node each, a reach and the seconds of
// contact it needs) and its tool (Tool()), and fills in what its spots look and sound like.
//
// Once a frame (OnUpdate) each spot, in order, asks the tool whether it moves and where it
// is. A spot that is not clean is in contact when the moving tool is strictly within its
// reach (world units, x and y only, 1 unit = 100 logical pixels) or while it still has
// contact given by Touch. Every frame each spot that has a tool (or such contact) tells the
// room whether it is being rubbed (Rubbing: the loop sound), then a spot in contact takes
// the frame's contact (Contact: by default it counts the seconds and is clean once it has
// had its `seconds`; a spot that needs none is clean at first contact). A clean spot runs
// what the room gives it (Cleaned: a picture grows, shows or fades); when that has finished
// (Finished) the spot raises `spotCleaned`, and the last one of the set also `allClean`.
// Each spot is cleaned and reported once, until SetSpots starts them afresh.
// The room's manager subscribes to these signals on the pieces it owns; a piece never
// reaches its manager. Hold(true) leaves every spot alone (no contact, no sound) while the
// room is being left.
//
// Why polling once a frame rather than the tool pushing its moves: the spots' rules are per
// frame (a loop sound asked for or let go by every spot in every frame, contact time counted
// by the frame's delta, a tool's "moving" that its own watcher samples once a frame), and a
// spot can be in contact with no move at all (Touch). A tool that moves several times
// within one frame is tested where the frame's last move left it.
//
// Entry points for two features built beside it:
//  - Tap rubbing (TapRubbing.h), for children who cannot hold a drag: a press watcher keeps a
//    tap on a tool (the RubbingTool found by kind on the tapped node) and lifts it; on each
//    later tap it finds, among the live spot sets whose Tool() is the lifted tool, the spot
//    that is not clean and within its reach of the tap's world point, and calls Touch(i,
//    0.3f): that spot then has 0.3 s of contact, with the same Rubbing, Contact and Cleaned
//    steps as when it is rubbed. The keyboard and switch highlight lists those spots
//    (ForEachSpot).
//  - An idle reminder that shows a hand rubbing the tool over the next spot:
//    `engine.ForEachEnabled<RubbingSpots>(...)` lists the live spot sets of the scene in
//    creation order; for each, Tool() (nullptr: no tool yet), SpotCount(), IsClean(i) and
//    SpotPlace(i) (SpotOf(i): its node) say which spots are left, what cleans them and
//    where they are, and Tool()->Place() where the hand picks the tool up. Hint.h's
//    NextRub does this walk for the rooms.
// Depends on the scene core, the engine's clock, signals and the content error line.
#pragma once

#include <vector>

#include "kit/RubbingTool.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace zuno {

class RubbingSpots : public Component {
public:
    struct Spot {
        Ref<Node> node;                          // where the spot is: its world x, y
        float reach = 0;                         // world units: the moving tool rubs it when strictly closer
        float seconds = 0;                       // seconds of contact it needs (0: clean at first contact)
    };

    Signal<int> spotCleaned;                     // spot i is clean and what it does has finished
    Signal<> allClean;                           // every spot of the set has been reported

    // The tool that rubs these spots, or nullptr while there is none.
    virtual const RubbingTool* Tool() const = 0;

    int SpotCount() const { return static_cast<int>(spots_.size()); }
    bool IsClean(int i) const { return Valid(i) && state_[Index(i)].clean; }
    bool AllClean() const;
    // World x, y of spot i; (0, 0) when it has no node.
    Vec2 SpotPlace(int i) const;
    // The node of spot i, or nullptr (an index past the spots, a node gone).
    const Node* SpotOf(int i) const { return Valid(i) ? spots_[Index(i)].node.Get() : nullptr; }
    float Reach(int i) const { return Valid(i) ? spots_[Index(i)].reach : 0; }
    // Calls f(i, node) for every spot, in order (node may be nullptr).
    template <class F> void ForEachSpot(F&& f) const {
        for (std::size_t i = 0; i < spots_.size(); ++i) f(static_cast<int>(i), spots_[i].node.Get());
    }

    // Gives spot i `seconds` of contact from the next poll on, as if the tool were rubbed over it.
    void Touch(int i, float seconds);
    // While held, no spot is tested, rubbed or heard.
    void Hold(bool held) { held_ = held; }
    bool Held() const { return held_; }

protected:
    void OnUpdate() override;

    // The room's spots, in the order they are tested; each starts afresh (not clean, no contact).
    void SetSpots(std::vector<Spot> spots);
    // One poll: every spot against `tool` (nullptr: only touched spots) with `dt` seconds of contact.
    void RubWith(const RubbingTool* tool, float dt);
    // Called by the room when what a cleaned spot does has finished (see Cleaned).
    void Finished(int i);

    // Every frame, for each spot that has a tool or is touched: whether it is being rubbed.
    virtual void Rubbing(int /*i*/, bool /*on*/) {}
    // A frame of contact for spot i; returns true when the spot is clean now.
    virtual bool Contact(int i, float dt);
    // Spot i has just become clean: what it does. Call Finished(i) when that is over; by
    // default it is over at once.
    virtual void Cleaned(int i) { Finished(i); }

private:
    struct State {
        bool clean = false;                      // cleaned: never rubbed again
        bool reported = false;                   // spotCleaned raised
        float rubbed = 0;                        // seconds of contact so far
        float touched = 0;                       // seconds of contact still given by Touch
    };
    bool Valid(int i) const { return i >= 0 && i < SpotCount(); }
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    std::vector<Spot> spots_;
    std::vector<State> state_;
    bool held_ = false;
    bool reportedMissing_ = false;               // a spot without a node was written to the log
};

// Calls f(T&) for every component of kind T on `root` and below it, switched on or not, in
// tree order: how a manager finds the spots of the panels it owns.
template <class T, class F> void ForEachBelow(const Node& root, F&& f) {
    root.ForEach<T>([&](T* t) { f(*t); });
    for (const auto& child : root.Children()) ForEachBelow<T>(*child, f);
}

}  // namespace zuno
