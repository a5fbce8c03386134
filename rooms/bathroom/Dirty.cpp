#include "rooms/bathroom/Dirty.h"

#include <algorithm>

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

// The picture's alpha is the contact still needed: each frame of brushing takes the frame's
// delta off it, and a frame that finds it below 0.05 cleans the spot without fading it.
bool Dirty::Contact(int, float dt) {
    if (!dirty) return false;
    const float alpha = dirty->Alpha();
    if (alpha < kCleanAlpha) return true;
    dirty->SetAlpha(std::max(0.0f, alpha - dt));
    return false;
}

void Dirty::Cleaned(int i) {
    cleaned = true;
    Finished(i);
}

}  // namespace zuno
