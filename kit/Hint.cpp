/*
 * Builds hints for tapping, dragging and rubbing, and gives nothing when the nodes involved cannot
 * take the gesture at the moment. The builders only read the scene. RubHint picks a spot within
 * one set, and NextRub calls it on the live sets in turn and then replaces its count of clean
 * spots with a total.
 */
#include "kit/Hint.h"

#include "kit/RubbingSpots.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UIGroup.h"
#include "platform/world/BoxCollider2D.h"

namespace zuno {

const char* GestureName(Gesture g) {
    switch (g) {
        case Gesture::Tap: return "tap";
        case Gesture::Drag: return "drag";
        case Gesture::Rub: return "rub";
    }
    return "tap";
}

namespace {
bool Shown(const Node* n) { return n && n->ActiveInHierarchy() && !n->DestroyPending(); }
}  // namespace

bool Tappable(const Node* node) {
    if (!Shown(node)) return false;
    const auto* box = node->Get<BoxCollider2D>();
    // A node without a collider passes this part; a collider that is there has to catch.
    return (!box || box->Catches()) && UIGroup::InteractableAt(*node);
}

std::optional<Hint> TapHint(Node* target, int stage, int done) {
    if (!Tappable(target)) return std::nullopt;
    Hint h;
    h.gesture = Gesture::Tap;
    h.target = target;
    h.stage = stage;
    h.done = done;
    return h;
}

// Both ends only have to be shown; colliders and UI groups are not consulted, unlike for a tap.
std::optional<Hint> DragHint(Node* item, Node* to, int stage, int done) {
    if (!Shown(item) || !Shown(to)) return std::nullopt;
    Hint h;
    h.gesture = Gesture::Drag;
    h.target = item;
    h.to = to;
    h.stage = stage;
    h.done = done;
    return h;
}

namespace {
int CleanSpots(const RubbingSpots& set) {
    int clean = 0;
    for (int i = 0; i < set.SpotCount(); ++i)
        if (set.IsClean(i)) ++clean;
    return clean;
}
}  // namespace

std::optional<Hint> RubHint(const RubbingSpots& set, int stage, bool cue) {
    if (set.Held() || !set.IsEnabled()) return std::nullopt;
    // The tool is one of the room's components that implements the tool's interface.
    const auto* tool = dynamic_cast<const Component*>(set.Tool());
    // A set without a tool ends here too, since casting null gives null.
    if (!tool || !Shown(tool->NodePtr())) return std::nullopt;
    for (int i = 0; i < set.SpotCount(); ++i) {
        // A spot may be hidden until it is rubbed (the dish's foam shows where it is scrubbed).
        const Node* spot = set.SpotOf(i);
        if (set.IsClean(i) || !spot) continue;
        Hint h;
        h.gesture = Gesture::Rub;
        h.target = tool->NodePtr();
        h.to = const_cast<Node*>(spot);   // a handle for the trace and the hand; the hint changes nothing
        h.stage = stage;
        h.done = CleanSpots(set);
        h.cue = cue;
        return h;
    }
    return std::nullopt;
}

std::optional<Hint> NextRub(const Engine& engine, int stage, bool cue) {
    std::optional<Hint> found;
    int clean = 0;
    engine.ForEachEnabled<RubbingSpots>([&](RubbingSpots& set) {
        if (set.Held()) return;
        // Summed over the sets that are not held, even after a hint is found. With 3 clean spots
        // in one set and 1 in another, done is 4, so finishing one set and going on to the next
        // does not make the count drop.
        clean += CleanSpots(set);
        if (!found) found = RubHint(set, stage, cue);
    });
    if (found) found->done = clean;
    return found;
}

}  // namespace zuno
