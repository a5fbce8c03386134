// A full-screen image that fades in over 1 s and then hides at once: Fade() switches the
// image's node on and tweens its alpha to 1; then the node goes off while the alpha runs back
// to 0 over the next second, so that a later Fade() starts again from transparent. The first
// one created while none is live registers as `instance`. Nothing in the code calls it; a
// button of the scene may. Depends on the UI image, its tweens and the single-instance rules.
#pragma once

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace zuno {

class FadePanel : public Component {
    static inline Ref<FadePanel> instance_;

public:
    static inline const Ref<FadePanel>& instance = instance_;   // the first live one created
    static constexpr float kFadeSeconds = 1;

    Ref<Image> fadeImage;                       // the full-screen image that fades (set in the scene)

    void Fade();

    static void Describe(Fields<FadePanel>& f);

protected:
    void OnCreate() override;
};

}  // namespace zuno
