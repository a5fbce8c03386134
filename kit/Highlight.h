// The keyboard and switch highlight: a ring (FocusRing) that moves over what a child can
// touch now, so that the game is played with a keyboard or a single switch.
//
// What it moves over, found from the screen alone (platform/screen/Touchables.h): the places
// a press reaches now that something answers (tap targets, buttons, drag items, rubbing
// tools, and last the back button: in that order, each group in reading order; one place for
// each answering node;
// nothing bigger than half the screen, such as a close-up that catches every press). With a
// drag item lifted (tap to place): every place a drag item of the scene can be dropped on
// (each item's target, not only the lifted one's, so the child chooses), then the lifted item
// itself (to put it down). With a rubbing tool lifted (tap rubbing): the spots it still has
// to clean, then the tool. Nothing while a curtain or a shade takes every press.
//
// The keyboard, with no setting: the ring shows at the first arrow or Tab press and hides
// at the next touch of the screen. Tab moves to the next place (round to the first), an arrow
// to the nearest place in its direction; Enter or Space selects; Escape taps the screen's
// back button (the topmost `back-button` picture a press reaches: a room's, the gate's, the
// corner's close), with the ring showing or not.
// One switch (the grown-ups' `scan`: slow, normal, fast): the ring always shows and moves on
// by itself every 2.25, 1.5 or 1 s; any key, or a press anywhere on the screen, is the switch
// and selects (the press reaches nothing else); arrows, Tab and Escape work as above.
// Selecting is a tap at the place's centre, one frame down and the next up, so everything
// answers as to a finger; while the ring shows, taps lift drag items and rubbing tools
// (tap to place and tap rubbing) whatever their setting, so a selected item is carried to
// the place selected next, and a wrong place is a wrong drop.
// Trace: `focus` (`target`: the node path) whenever the ring moves to another place.
// It runs before the input system in the frame's input step (its taps are delivered in the
// same frame) and draws over every canvas. Depends on the touchables, the draw system, tap to
// place, tap rubbing and the rubbing piece, the grown-ups' settings and the key queue.
#pragma once

#include <vector>

#include "kit/FocusRing.h"
#include "platform/engine/System.h"
#include "platform/input/Keys.h"
#include "platform/input/PointerQueue.h"
#include "platform/scene/Ref.h"
#include "platform/screen/DrawSystem.h"

namespace zuno {

class Highlight : public Object, public System, public DrawSource {
public:
    static constexpr int kPointer = 77;                     // the pointer id of its taps
    static constexpr float kScanSeconds[] = {0, 2.25f, 1.5f, 1.0f};   // by GrownUpChoices::Scan
    static constexpr float kMostArea = 0.5f;                // of the screen: bigger places are not places

    struct Place {
        Ref<Node> node;
        Vec2 at;                                            // centre, logical pixels
        Vec2 size;                                          // logical pixels
    };

    // The engine's highlight, or nullptr.
    static Highlight* Of(const Engine& engine);
    // Whether the ring shows (a key was pressed, or scanning is on).
    bool Showing() const;
    // The place marked now, or nullptr.
    const Place* Focus() const;
    // What can be touched now, in the order the ring visits it.
    std::vector<Place> Places(Engine& engine) const;

    void Input(Engine& engine) override;
    void AddWorldItems(Engine&, const View&, std::vector<Item>&) override {}
    void AddOverlayItems(Engine& engine, const View& view, std::vector<DrawItem>& out) override;

private:
    // The lifted drag item's or rubbing tool's node, or nullptr.
    static Node* Lifted(const Engine& engine);
    void Refresh(Engine& engine);
    void MoveTo(Engine& engine, int index);
    void Step(Engine& engine, Key key);
    void Select(std::vector<PointerEvent>& out);
    void Back(Engine& engine, std::vector<PointerEvent>& out);
    void Tap(Vec2 at, std::vector<PointerEvent>& out);

    std::vector<Place> places_;
    int focus_ = -1;                                        // index into places_, -1 for none
    bool keyboard_ = false;                                 // shown by a key, until the next touch
    bool scanning_ = false;                                 // the grown-ups' scan is on
    float scanSeconds_ = 0;                                 // real seconds on the current place
    bool releasePending_ = false;                           // its tap's release goes in the next frame
    Vec2 releaseAt_;
    Ref<Node> lifted_;                                      // what was lifted when the places were found
    Ref<Node> lastFocus_;                                   // the place the last focus event named
    bool drawing_ = false;                                  // added to the draw system
    FocusRing ring_;
};

// Makes the highlight one of the engine's systems and a draw source; owned by the engine.
// Install it before the input system, so that its taps are delivered in the same frame.
Highlight& InstallHighlight(Engine& engine);

}  // namespace zuno
