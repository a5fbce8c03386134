/*
 * Limits the fill amount set through its setter and hands hit tests to UIRect, so an image whose
 * node has no UIRect catches nothing.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/UIRect.h"

namespace zuno {

// 1.5 is stored as 1 and -0.2 as 0.
void Image::SetFillAmount(float a) { fillAmount = std::clamp(a, 0.0f, 1.0f); }

bool Image::CatchesAt(Vec2 screen) const { return UIRect::Catches(*this, catchesInput, screen); }

void Image::Describe(Fields<Image>& f) {
    f.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("catchesInput", &Image::catchesInput)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillStart", &Image::fillStart)
        .Field("sweepClockwise", &Image::sweepClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("bleed", &Image::bleed);
}

}  // namespace zuno
