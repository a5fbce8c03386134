// Tap to place: with the grown-ups' setting on, every drag-and-drop item (DragableUI) can
// also be played by two taps. A tap on an item lifts it: its drag begins where it rests, and
// it grows and wiggles there (with reduced motion it only grows). The next press decides: the item jumps under the finger and
// its drag ends there, with the drop test, the sounds and the callbacks of a drop let go at
// that point. An accepted drop keeps that press (nothing under it hears it); a miss puts the
// item back and the press goes on to what it landed on (a button, another item, which a tap
// then lifts). Dragging works as before, also with the setting on. Anything that takes over
// the screen (the curtain, bedtime) puts a lifted item back first.
// Items that are not placed by taps (the sink's sponge, rubbed over the dishes) ignore taps.
// The keyboard and switch highlight turns taps on while it shows (SetAlsoOn), so that a
// selected item is carried as a tap carries it; PutBack raises `puttingBack` for the other
// lifter (tap rubbing's tools) to put its own down too.
// Limits: one item is lifted at a time. Depends on DragableUI, the grown-ups' settings, the
// input system's press watcher, the lifted look and signals.
#pragma once

#include "core/DragableUI.h"
#include "core/LiftLook.h"
#include "platform/input/PressWatcher.h"
#include "platform/scene/Signal.h"

namespace zuno {

class Engine;

class TapToPlace : public PressWatcher {
public:
    static constexpr float kLiftScale = LiftLook::kLiftScale;           // times the item's scale while lifted
    static constexpr float kGrowSeconds = LiftLook::kGrowSeconds;        // seconds to grow to it
    static constexpr float kWiggleDegrees = LiftLook::kWiggleDegrees;    // degrees either side of its rest
    static constexpr float kWiggleSeconds = LiftLook::kWiggleSeconds;    // seconds of one swing

    Signal<> puttingBack;                           // PutBack was asked: whatever else is lifted goes down

    // The engine's tap to place, or nullptr when none was installed.
    static TapToPlace* Of(const Engine& engine);
    // Whether taps are on: the grown-ups switched them on, or the highlight shows.
    bool Enabled() const;
    // Taps on while the keyboard or switch highlight shows, whatever the setting.
    void SetAlsoOn(bool on) { alsoOn_ = on; }

    // A tap (press and release on the item, no drag) on `item`: lifts it.
    void Tapped(DragableUI& item, const PointerData& e);
    // Puts a lifted item back where it rests (and raises puttingBack).
    void PutBack();
    // The item is being reset or switched off: it is no longer lifted, and looks as it did.
    void Forget(DragableUI& item);
    DragableUI* Lifted() const { return lifted_.Get(); }

    bool BeforePress(Engine& engine, Vec2 screen) override;

private:
    void EndLook();

    Ref<DragableUI> lifted_;
    Ref<DragableUI> putDown_;    // put back by the press under way: its own click does not lift it again
    LiftLook look_;
    bool alsoOn_ = false;
};

// Makes tap to place the engine's press watcher (owned by the engine); returns it.
TapToPlace& InstallTapToPlace(Engine& engine);

}  // namespace zuno
