// Tap rubbing: with taps on (the grown-ups' tap to place, or the keyboard and switch
// highlight), every rubbing game can be played by single taps. A tap on a rubbing tool (a
// press and release on it without a drag: the RubbingTool found on the tapped node or above
// it) lifts it: it grows and wiggles where it rests, as a lifted drag item does. Each later
// tap within a spot's reach, on a spot that its tool is this one and that is not clean,
// gives that spot kTouchSeconds of contact (RubbingSpots::Touch: the same sounds, contact
// and effects as rubbing) and is its own: nothing under it hears it. The tool stays lifted
// between taps; a tap anywhere else puts it down (it goes home) and goes on to what it landed
// on; a tap on the tool itself just puts it down. Dragging a tool works as before.
// One thing is lifted at a time: lifting a tool puts a lifted drag item back, and whatever
// puts tap to place's item back (the curtain, bedtime) puts the tool down too, as does its
// node being switched off.
// It is the engine's press watcher, asking tap to place's watcher first.
// Depends on tap to place, the rubbing piece, the input system, the hit test and the camera.
#pragma once

#include "core/LiftLook.h"
#include "platform/engine/System.h"
#include "platform/input/PressWatcher.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

namespace zuno {

class Engine;
class Node;
class RubbingTool;
class TapToPlace;

class TapRubbing : public Object, public PressWatcher, public System {
public:
    static constexpr float kTouchSeconds = 0.3f;   // seconds of contact a tap on a spot gives

    explicit TapRubbing(TapToPlace& taps, PressWatcher* next) : taps_(taps), next_(next) {}

    // The engine's tap rubbing, or nullptr when none was installed.
    static TapRubbing* Of(const Engine& engine);
    // Whether taps are on (tap to place's switch or the highlight).
    bool Enabled() const;
    // The lifted tool's node, or nullptr.
    Node* Lifted() const { return lifted_.Get(); }
    // The tool on `node` or above it, or nullptr.
    static const RubbingTool* ToolOn(const Node* node, Node** toolNode = nullptr);
    // Puts a lifted tool down: it looks as it did.
    void PutDown();

    bool BeforePress(Engine& engine, Vec2 screen) override;
    void Input(Engine& engine) override;

private:
    void Lift(Node& tool);
    // Touches the nearest open spot of the lifted tool within reach of `screen`; false for none.
    bool TouchSpot(Engine& engine, Vec2 screen);

    TapToPlace& taps_;
    PressWatcher* next_;
    Ref<Node> lifted_;
    Ref<Node> candidate_;                          // the tool the press under way landed on
    Ref<Node> putDown_;                            // put down by the press under way: not lifted again by it
    Vec2 pressAt_;                                 // logical pixels
    float farthest_ = 0;                           // logical pixels the press has moved from pressAt_
    LiftLook look_;
};

// Makes tap rubbing the engine's press watcher (in front of tap to place's, which must be
// installed) and one of its systems (after the input system); owned by the engine.
TapRubbing& InstallTapRubbing(Engine& engine);

}  // namespace zuno
