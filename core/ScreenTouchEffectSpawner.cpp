/*
 * Watches for a press by polling and answers each with one burst from a fixed ring, so quick
 * touches use different effects. The index moves on after each use and is the only state that
 * links one touch to the next.
 */
#include "core/ScreenTouchEffectSpawner.h"

#include "core/ContentError.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Single.h"

namespace zuno {

void ScreenTouchEffectSpawner::Describe(Fields<ScreenTouchEffectSpawner>& f) {
    f.Field("touchParticles", &ScreenTouchEffectSpawner::touchParticles)
        .State("cam", &ScreenTouchEffectSpawner::cam)
        .State("total", &ScreenTouchEffectSpawner::total)
        .State("index", &ScreenTouchEffectSpawner::index);
}

void ScreenTouchEffectSpawner::OnCreate() {
    ClaimProcessWide(instance_, this);
    total = static_cast<int>(touchParticles.size());
}

void ScreenTouchEffectSpawner::OnUpdate() {
    if (!PointerWentDown()) return;
    if (!cam) cam = Camera::Main();
    if (!cam) {
        ContentError(*this, "no camera to place the touch burst");
        return;
    }
    // An empty list ends here too, with an error line for each press.
    if (index < 0 || index >= static_cast<int>(touchParticles.size())) {
        ContentError(*this, "no touch burst at index " + std::to_string(index) + " of touchParticles");
        index = 0;
        return;
    }
    if (ParticleEffect* burst = touchParticles[static_cast<std::size_t>(index)].Get()) {
        const Vec2 screen = PointerPosition();
        const Vec3 world = cam->ScreenToWorld({screen.x, screen.y, 0});
        burst->GetNode().SetPosition({world.x, world.y, 0});
        // Stopped first so that a burst still running from an earlier round starts anew.
        burst->Stop(true);   // particles already out live on
        burst->Play(true);
    } else {
        ContentError(*this, "touchParticles[" + std::to_string(index) + "] is not set");
    }
    // An unset entry is passed over as well, so a gap costs one touch per round.
    IncreaseIndex();
}

// With three bursts the index runs 0, 1, 2, 0.
void ScreenTouchEffectSpawner::IncreaseIndex() { index = index + 1 < total ? index + 1 : 0; }

}  // namespace zuno
