/*
 * Turns the finger's distance from a start point into the fill amount of an image. Press and drag
 * share one step, which leaves the fill untouched when a reference is missing or the pointer
 * cannot be converted.
 */
#include "rooms/bathroom/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "core/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UIRect.h"
#include "platform/world/Camera.h"

namespace zuno {

void ImageFill::Describe(Fields<ImageFill>& f) {
    f.Field("img", &ImageFill::img).Field("imgFill", &ImageFill::imgFill).Field("downPos", &ImageFill::downPos);
}

void ImageFill::DragStep(const PointerData& e) {
    const UIRect* rect = img ? img->GetNode().Get<UIRect>() : nullptr;
    if (!rect || !imgFill || !downPos) {
        if (!reported_) ContentError(*this, "img (with a UIRect), imgFill and downPos must all be set");
        reported_ = true;
        return;
    }
    const View view = e.pressCamera ? e.pressCamera->GetView() : Camera::MainView(GetEngine());
    Vec2 local;
    // Just the success of the conversion counts; `local` is not used afterwards.
    if (!rect->ScreenToLocalPoint(e.position, view, local)) return;
    const Vec3 start = view.WorldToScreen(downPos->Position());
    if (e.position.y < start.y) return;   // below the start point the fill keeps its value
    const float distance = std::hypot(e.position.x - start.x, e.position.y - start.y);
    // At 110 pixels the fill is 0.5; at 300 the minimum holds it at 1.
    imgFill->SetFillAmount(std::min(1.0f, distance / kFullDistance));
}

}  // namespace zuno
