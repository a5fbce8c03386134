/*
 * Turns two taps into one drag: Tapped begins the item's drag and starts the grow and wiggle
 * tweens, and BeforePress, on the next press, feeds the item a move and a drop at the pressed
 * point. The rest scale and rotation are single values, so one item is lifted at a time. PutBack
 * and Forget end a lift without a drop.
 */
#include "core/TapToPlace.h"

#include <memory>

#include "core/GrownUpSettings.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace zuno {

TapToPlace* TapToPlace::Of(const Engine& engine) { return engine.Service<TapToPlace>(); }

bool TapToPlace::Enabled() const { return GrownUpSettings::Current().tapToPlace; }

void TapToPlace::Tapped(DragableUI& item, const PointerData& e) {
    if (!Enabled() || !item.PlacedByTaps() || putDown_.Get() == &item || lifted_.Get() == &item) return;
    PutBack();
    item.OnDragBegin(e);
    lifted_.Reset(&item);
    Node& n = item.GetNode();
    restScale_ = n.LocalScale();
    restEuler_ = n.LocalEuler();
    grow_ = Tweens::Scale(n, restScale_ * kLiftScale, kGrowSeconds).SetEase(Ease::OutBack).SetOwner(item);
    // With reduced motion the wiggle holds still at its start: upright, so not tilted first.
    if (!Tweens::ReducedMotion()) n.SetLocalEuler(restEuler_ - Vec3{0, 0, kWiggleDegrees});
    // The end angle is read after the tilt: from a rest of 0 the swing runs between
    // -kWiggleDegrees and +kWiggleDegrees, endlessly until killed.
    wiggle_ = Tweens::Rotate(n, n.Euler() + Vec3{0, 0, 2 * kWiggleDegrees}, kWiggleSeconds)
                  .SetLoops(-1, LoopType::BackAndForth)
                  .SetOwner(item);
}

void TapToPlace::PutBack() {
    if (DragableUI* item = lifted_.Get()) item->ResetDrag();   // which forgets it
    lifted_.Reset();
}

void TapToPlace::Forget(DragableUI& item) {
    if (lifted_.Get() != &item) return;
    EndLook();
    lifted_.Reset();
}

// Must run while lifted_ is still set. The tweens die first, or their next step would overwrite
// the restored pose.
void TapToPlace::EndLook() {
    grow_.Kill();
    wiggle_.Kill();
    if (DragableUI* item = lifted_.Get()) {
        Node& n = item->GetNode();
        n.SetLocalScale(restScale_);
        n.SetLocalEuler(restEuler_);
    }
}

bool TapToPlace::BeforePress(Engine&, Vec2 screen) {
    putDown_.Reset();
    DragableUI* item = lifted_.Get();
    if (!item) return false;
    EndLook();
    lifted_.Reset();
    // Set before the drop, so that a click ending this press finds it in Tapped.
    putDown_.Reset(item);
    // The drop of a drag let go here: the item goes under the finger, then the drop test.
    PointerData e;
    e.position = e.pressPosition = screen;
    e.dragging = true;
    item->OnDrag(e);
    item->OnDragEnd(e);
    // The item is compared with the reference before it is read, since the drop's callbacks may
    // have removed it.
    return item == putDown_.Get() && item->LastDropAccepted();
}

TapToPlace& InstallTapToPlace(Engine& engine) {
    auto* taps = engine.Own(std::make_unique<TapToPlace>());
    engine.Provide<TapToPlace>(taps);
    engine.Provide<PressWatcher>(taps);
    return *taps;
}

}  // namespace zuno
