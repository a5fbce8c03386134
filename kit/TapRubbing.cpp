/*
 * Splits a tap in two: BeforePress judges a press as it lands, and Input, the system's frame step,
 * settles it at release. With nothing lifted, a press on a tool only makes it a candidate, which
 * Input may lift later. With a tool lifted, a press is spent on landing, either on a spot or on
 * putting the tool down. The watcher installed earlier is asked first, and a press it takes goes
 * no further here.
 */
#include "kit/TapRubbing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/TapToPlace.h"
#include "kit/RubbingSpots.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitTester.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerHandlers.h"
#include "platform/world/Camera.h"

namespace zuno {

TapRubbing* TapRubbing::Of(const Engine& engine) { return engine.Service<TapRubbing>(); }

bool TapRubbing::Enabled() const { return taps_.Enabled(); }

// The nearest tool wins. With none found, `toolNode` is left unwritten, so callers set it to
// nullptr beforehand.
const RubbingTool* TapRubbing::ToolOn(const Node* node, Node** toolNode) {
    for (const Node* n = node; n; n = n->Parent())
        if (const RubbingTool* tool = n->Get<RubbingTool>()) {
            if (toolNode) *toolNode = const_cast<Node*>(n);
            return tool;
        }
    return nullptr;
}

void TapRubbing::PutDown() {
    look_.End();
    lifted_.Reset();
}

void TapRubbing::Lift(Node& tool) {
    // Must come before `lifted_` is set: the puttingBack handler runs PutDown, which would drop
    // the new tool.
    taps_.PutBack();   // one thing lifted at a time
    // RubbingTool is no Component, so this casts across to the object's other base; a tool that is
    // not a component is not lifted.
    const auto* owner = dynamic_cast<const Component*>(ToolOn(&tool));
    if (!owner) return;
    lifted_.Reset(&tool);
    look_.Start(tool, *owner);
}

bool TapRubbing::TouchSpot(Engine& engine, Vec2 screen) {
    const RubbingTool* tool = ToolOn(lifted_.Get());
    if (!tool) return false;
    const Vec2 at = Camera::MainView(engine).ScreenToWorld({screen.x, screen.y, 0}).xy();
    RubbingSpots* best = nullptr;
    int bestSpot = -1;
    float bestDistance = 0;
    engine.ForEachEnabled<RubbingSpots>([&](RubbingSpots& spots) {
        if (spots.Tool() != tool || spots.Held()) return;
        for (int i = 0; i < spots.SpotCount(); ++i) {
            if (spots.IsClean(i)) continue;
            const Vec2 p = spots.SpotPlace(i);
            const float d = std::hypot(p.x - at.x, p.y - at.y);
            // Nearest wins, not first: with reach 0.5, a spot 0.2 away replaces one 0.4 away.
            // Equal distances keep the earlier spot.
            if (d < spots.Reach(i) && (!best || d < bestDistance)) {
                best = &spots;
                bestSpot = i;
                bestDistance = d;
            }
        }
    });
    if (!best) return false;
    best->Touch(bestSpot, kTouchSeconds);
    return true;
}

bool TapRubbing::BeforePress(Engine& engine, Vec2 screen) {
    candidate_.Reset();
    putDown_.Reset();
    if (next_ && next_->BeforePress(engine, screen)) return true;
    HitTester* hits = engine.Service<HitTester>();
    Node* hit = hits ? hits->HitAt(engine, screen) : nullptr;
    Node* toolNode = nullptr;
    ToolOn(hit, &toolNode);
    if (Node* lifted = lifted_.Get()) {
        if (TouchSpot(engine, screen)) return true;
        PutDown();   // a tap elsewhere: the tool goes home and the press goes on
        if (toolNode == lifted) putDown_.Reset(lifted);
        // Leaves before a candidate is set, so the press that puts a tool down lifts nothing at
        // its release.
        return false;
    }
    if (Enabled() && toolNode) {
        candidate_.Reset(toolNode);
        pressAt_ = screen;
        farthest_ = 0;
    }
    return false;
}

void TapRubbing::Input(Engine& engine) {
    if (Node* n = lifted_.Get(); n && (!n->ActiveInHierarchy() || n->DestroyPending())) PutDown();
    Node* tool = candidate_.Get();
    if (!tool) return;
    const InputSystem* input = engine.Service<InputSystem>();
    if (!input) return;
    const Vec2 p = input->Position();
    // Keeps the maximum, so a drag 300 out and back to its start still counts as 300.
    farthest_ = std::max(farthest_, std::hypot(p.x - pressAt_.x, p.y - pressAt_.y));
    if (input->Held()) return;
    candidate_.Reset();
    // A release without a drag on a tool that is still there and not just put down.
    if (farthest_ < kDragThreshold && tool->ActiveInHierarchy() && putDown_.Get() != tool && Enabled()) Lift(*tool);
}

TapRubbing& InstallTapRubbing(Engine& engine) {
    TapToPlace* taps = TapToPlace::Of(engine);
    if (!taps) taps = &InstallTapToPlace(engine);
    // The current watcher is read before Provide puts this one in its place; read afterwards,
    // `next_` would be this object itself.
    auto* rubbing = engine.Own(std::make_unique<TapRubbing>(*taps, engine.Service<PressWatcher>()));
    engine.Provide<TapRubbing>(rubbing);
    engine.Provide<PressWatcher>(rubbing);
    engine.AddSystem(rubbing);
    taps->puttingBack.Connect(*rubbing, [](TapRubbing& r) { r.PutDown(); });
    return *rubbing;
}

}  // namespace zuno
