// What a punch or a shake shows instead of moving its target while motion is reduced
// (TweenSystem::SetReducedMotion): a facility that knows the target's pictures provides one
// to the engine (the UI layer's dims them for a moment: platform/ui/CalmFade.h). Without one,
// a calm punch or shake shows nothing. Depends on nothing but the scene's Object.
#pragma once

namespace zuno {

class Object;
class TweenSystem;

class CalmFade {
public:
    virtual ~CalmFade() = default;
    // Shows for about `seconds` that `target` answered, without moving anything; the tweens
    // it makes on `system` belong to the owner of the punch or shake they stand for.
    virtual void Show(TweenSystem& system, Object& target, float seconds) = 0;
};

}  // namespace zuno
