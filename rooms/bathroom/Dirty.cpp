/*
 * Fades a dirt picture while the brush rubs it, then reports the spot to the flow.
 * CleaningSpot::OnUpdate calls both methods, and has already checked that `dirty` and its node
 * exist.
 */
#include "rooms/bathroom/Dirty.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "rooms/bathroom/DragSprite.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"

namespace zuno {

void Dirty::Describe(Fields<Dirty>& f) {
    f.Base<CleaningSpot>()
        .Field("sfx", &Dirty::sfx)
        .Field("phase", &Dirty::phase)
        .Field("dirty", &Dirty::dirty)
        .Field("toothBrush", &Dirty::toothBrush)
        .Field("detectRange", &Dirty::detectRange)
        .State("cleaned", &Dirty::cleaned);
}

bool Dirty::ToolMoving() const {
    const DragTool* brush = toothBrush ? toothBrush->GetInParents<DragTool>() : nullptr;
    if (!brush) brush = DragSprite::instance.Get();
    return brush && brush->dragging;
}

void Dirty::CleaningStep() {
    const float alpha = dirty->Alpha();
    // From alpha 0.06, a 0.02 s frame leaves 0.04; the next rubbing frame skips the fade and
    // reports.
    if (alpha >= kCleanAlpha) {
        dirty->SetAlpha(std::max(0.0f, alpha - GetEngine().time.deltaTime));
        return;
    }
    // Set before the report, so a missing flow is not retried.
    cleaned = true;
    if (PersonnalHygieneManager* flow = Flow()) flow->CleanDirty(phase);
}

}  // namespace zuno
