// The calm stand-in for a punch or a shake while motion is reduced (TweenSystem): instead of
// moving, the pictures of the target (its node and the nodes below, active ones: images,
// labels and world sprites, at most kMostPictures) dim softly to kDepth less and come back,
// over the punch's own time but never quicker than kShortest seconds. InstallCalmFade makes
// it the engine's CalmFade. Depends on the UI components, world sprites and the tween library.
#pragma once

#include "platform/tween/CalmFade.h"

namespace zuno {

class Engine;

class PictureCalmFade : public CalmFade {
public:
    static constexpr float kDepth = 0.4f;      // share of the alpha taken away at the deepest
    static constexpr float kShortest = 0.35f;  // seconds: a quicker dip would read as a flicker
    static constexpr int kMostPictures = 32;   // pictures dimmed for one punch

    void Show(TweenSystem& system, Object& target, float seconds) override;
};

// Provides the engine's CalmFade (owned by the engine); idempotent.
void InstallCalmFade(Engine& engine);

}  // namespace zuno
