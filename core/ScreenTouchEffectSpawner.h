// Plays a small particle burst wherever the screen is touched, in every scene: each frame in
// which the primary pointer went down, the next burst of touchParticles (in turn, back to the
// first after the last) is moved under the finger and played from the start. It reads the
// polling input, so it also fires on presses that a button, a tap target or the curtain's
// blocker takes. The first one created lives for the whole process; a later one removes its
// own node. The camera is taken again whenever the one it had is gone (a new scene).
// Depends on the input polling, the camera, particle effects and the single-instance rules.
#pragma once

#include <vector>

#include "platform/content/Fields.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/scene/Component.h"
#include "platform/world/Camera.h"

namespace zuno {

class ScreenTouchEffectSpawner : public Component {
    static inline Ref<ScreenTouchEffectSpawner> instance_;

public:
    static inline const Ref<ScreenTouchEffectSpawner>& Instance = instance_;   // the live spawner

    std::vector<Ref<ParticleEffect>> touchParticles;   // the bursts, used in turn; at least one
    Ref<Camera> cam;                                   // the main camera of the current scene
    int total = 0;                                     // the number of bursts
    int index = 0;                                     // the burst to use next

    static void Describe(Fields<ScreenTouchEffectSpawner>& f);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void IncreaseIndex();
};

}  // namespace zuno
