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

void WaterDrop::Cleaned(int i) {
    cleaned = true;
    if (!waterDrop) return Finished(i);   // the picture has gone: nothing to animate
    Tweens::Scale(waterDrop->GetNode(), 0.0f, kDrySeconds).SetOwner(*this).OnComplete([this, i] { Finished(i); });
}

void WaterDrop::WaterDropOn() {
    if (waterDrop) Tweens::Scale(waterDrop->GetNode(), kShownScale, kShowSeconds).SetOwner(*this);
    else ReportOnce("waterDrop is not set: nothing to show");
}

}  // namespace zuno
