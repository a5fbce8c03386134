/*
 * Scales the drop up when it is asked to show and, as its cleaning step, down to nothing before it
 * tells the flow.
 */
#include "rooms/bathroom/WaterDrop.h"

#include "platform/tween/Tweens.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"

namespace zuno {

void WaterDrop::Describe(Fields<WaterDrop>& f) {
    f.Base<CleaningSpot>()
        .Field("cleanWaterSfx", &WaterDrop::cleanWaterSfx)
        .Field("Towel", &WaterDrop::Towel)
        .Field("waterDrop", &WaterDrop::waterDrop)
        .State("cleaned", &WaterDrop::cleaned);
}

void WaterDrop::CleaningStep() {
    // Done() turns true here, half a second before the flow hears of it.
    cleaned = true;
    Tweens::Scale(waterDrop->GetNode(), 0.0f, kDrySeconds).SetOwner(*this).OnComplete([this] {
        if (PersonnalHygieneManager* flow = Flow()) flow->CleanedWater();
    });
}

// Leaves cleaned alone, so a dried drop shown again still counts as done.
void WaterDrop::WaterDropOn() {
    if (waterDrop) Tweens::Scale(waterDrop->GetNode(), kShownScale, kShowSeconds).SetOwner(*this);
    else ReportOnce("waterDrop is not set: nothing to show");
}

}  // namespace zuno
