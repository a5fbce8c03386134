// Tap to place: with the grown-ups' setting on, every drag-and-drop item (DragableUI) can
// also be played by two taps. A tap on an item lifts it: its drag begins where it rests, and
// it grows and wiggles there (with reduced motion it only grows). The next press decides: the item jumps under the finger and
// its drag ends there, with the drop test, the sounds and the callbacks of a drop let go at
// that point. An accepted drop keeps that press (nothing under it hears it); a miss puts the
// item back and the press goes on to what it landed on (a button, another item, which a tap
// then lifts). Dragging works as before, also with the setting on. Anything that takes over
// the screen (the curtain, bedtime) puts a lifted item back first.
// Items that are not placed by taps (the sink's sponge, rubbed over the dishes) ignore taps.
// Limits: one item is lifted at a time. Depends on DragableUI, the grown-ups' settings, the
// input system's press watcher and the tween library.
#pragma once

#include "core/DragableUI.h"
#include "platform/input/PressWatcher.h"
#include "platform/tween/Tween.h"

namespace zuno {

class Engine;

class TapToPlace : public PressWatcher {
public:
    static constexpr float kLiftScale = 1.2f;       // times the item's scale while lifted
    static constexpr float kGrowSeconds = 0.15f;    // seconds to grow to it
    static constexpr float kWiggleDegrees = 8;      // degrees either side of its rest
    static constexpr float kWiggleSeconds = 0.2f;   // seconds of one swing

    // The engine's tap to place, or nullptr when none was installed.
    static TapToPlace* Of(const Engine& engine);
    // Whether the grown-ups have switched taps on.
    bool Enabled() const;

    // A tap (press and release on the item, no drag) on `item`: lifts it.
    void Tapped(DragableUI& item, const PointerData& e);
    // Puts a lifted item back where it rests; nothing when none is lifted.
    void PutBack();
    // The item is being reset or switched off: it is no longer lifted, and looks as it did.
    void Forget(DragableUI& item);
    DragableUI* Lifted() const { return lifted_.Get(); }

    bool BeforePress(Engine& engine, Vec2 screen) override;

private:
    void EndLook();

    Ref<DragableUI> lifted_;
    Ref<DragableUI> putDown_;    // put back by the press under way: its own click does not lift it again
    Vec3 restScale_;
    Vec3 restEuler_;
    Tween grow_;
    Tween wiggle_;
};

// Makes tap to place the engine's press watcher (owned by the engine); returns it.
TapToPlace& InstallTapToPlace(Engine& engine);

}  // namespace zuno
