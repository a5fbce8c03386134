// A UI image: draws a sprite stretched over its node's UI rectangle, tinted by a colour (its
// alpha fades it; UI group alphas above multiply in). Without a sprite it draws a plain
// rectangle of its colour. A fill method and amount show only part of it. When it catches
// pointer input (catchesInput) it takes presses over its rectangle, also when it is
// transparent, and hides what lies under it. A bleed draws the picture past each side of its
// rectangle (a background whose art goes on past the screen, for wider and taller screens);
// presses still count only over the rectangle. Depends on the UI rectangle and textures.
#pragma once

#include <memory>

#include "platform/content/Fields.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace zuno {

class Image : public Component {
public:
    std::shared_ptr<Sprite> sprite;          // may be empty: a plain rectangle
    Color color;                             // tint; a = opacity 0..1
    bool catchesInput = true;               // catches pointer input over its rectangle
    FillMethod fillMethod = FillMethod::None;
    int fillStart = 0;                      // see FillMethod
    bool sweepClockwise = true;               // Radial only
    float fillAmount = 1;                    // 0..1 of the picture shown
    Vec2 bleed;                              // canvas pixels drawn past each side of the rectangle

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void SetCatchesInput(bool on) { catchesInput = on; }
    void SetFillAmount(float a);             // clamped to 0..1
    // Catches input and the screen point (logical pixels) lies in its rectangle.
    bool CatchesAt(Vec2 screen) const;

    static void Describe(Fields<Image>& f);
};

}  // namespace zuno
