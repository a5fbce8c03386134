/*
 * Shows a drop after the rinse and shrinks it once dried, moving only the picture's scale: up to
 * 0.5, then down to 0.
 */
#include "rooms/bathroom/WaterDrop.h"

#include "platform/tween/Tweens.h"

namespace zuno {

void WaterDrop::Describe(Fields<WaterDrop>& f) {
    f.Base<CleaningSpot>()
        .Field("cleanWaterSfx", &WaterDrop::cleanWaterSfx)
        .Field("Towel", &WaterDrop::Towel)
        .Field("waterDrop", &WaterDrop::waterDrop)
        .State("cleaned", &WaterDrop::cleaned);
}

// The flag is set before the 0.5-s shrink starts, not at its end.
void WaterDrop::Cleaned(int i) {
    cleaned = true;
    ScaleThenFinish(waterDrop, 0.0f, kDrySeconds, i);
}

void WaterDrop::WaterDropOn() {
    if (waterDrop) Tweens::Scale(waterDrop->GetNode(), kShownScale, kShowSeconds).SetOwner(*this);
    else ReportOnce("waterDrop is not set: nothing to show");
}

}  // namespace zuno
