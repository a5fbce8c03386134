// The curtain that every screen change passes through: a full-screen UI picture that slides
// from right to left, and an input blocker that catches every press while it is switched on.
// TransitionOut covers the screen (the curtain comes in from the right; the blocker stays on
// afterwards, so a covered screen takes no input); TransitionIn uncovers it (the curtain
// slides out to the left, then the blocker goes off). Both return at once; the slide runs on
// unscaled time with the default ease, and onDone (may be empty) runs in the tween update of
// the frame in which it ends. A call does not stop a slide still running.
// With reduced motion the curtain crossfades instead, over the same time, with the same
// blocker and callbacks: covering, it stands over the screen and fades in (from where it is,
// when it already stands there); uncovering, it stands over the screen and fades out, then
// goes off to the left at its own alpha.
// Each scene brings its own; the one created last is `Instance`.
// Depends on the UI rectangle and image, the tween library and the single-instance rules.
#pragma once

#include "core/Callback.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace zuno {

class Transition : public Component {
    static inline Ref<Transition> instance_;

public:
    static inline const Ref<Transition>& Instance = instance_;   // the curtain of the current scene

    static constexpr float kCovering = 0;       // canvas pixels: anchored x over the screen
    static constexpr float kOffRight = 2500;    // canvas pixels: anchored x off the screen to the right
    static constexpr float kOffLeft = -2500;    // canvas pixels: anchored x off the screen to the left

    Ref<Node> blocker;                          // catches all pointer input while switched on
    Ref<UIRect> transitionImg;                  // the curtain picture; moved along its anchored x

    // Uncovers the screen over `duration` seconds, then switches the blocker off and runs onDone.
    void TransitionIn(Callback onDone, float duration);
    // Covers the screen over `duration` seconds, then runs onDone; the blocker stays on.
    void TransitionOut(Callback onDone, float duration);
    // The navigator's close: a slide still running stops where it is (its callback never
    // runs), then TransitionOut; from then on the scene's own slides are refused, since the
    // scene is being left. Returns the closing slide, so its end can be watched.
    Tween Cover(Callback onDone, float duration);
    // The navigator's reopen after a scene could not be had: the scene may slide it again.
    void Uncover(Callback onDone, float duration);

    static void Describe(Fields<Transition>& f);

protected:
    void OnCreate() override;

private:
    bool held_ = false;                         // covered by the navigator for a scene change
    float restAlpha_ = 1;                       // the picture's own alpha, which a crossfade ends on
    Tween Slide(float from, float to, float duration, bool openAfter, Callback onDone);
    Image* Picture() const;                     // the curtain picture's image, if it has one
};

// The scene's curtain as a room uses it: slides `Transition::Instance`; without a curtain
// in the scene, one content error names `caller` and onDone runs at once, so the game goes on.
void OpenCurtain(const Component& caller, Callback onDone, float duration);
void CloseCurtain(const Component& caller, Callback onDone, float duration);

}  // namespace zuno
