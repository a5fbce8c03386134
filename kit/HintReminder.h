// The idle reminder: when a child has not got on for a while, the friendly hand shows the
// next useful thing, as the live hint sources say (Hint.h): it taps the tap target, drags the
// item to its target, or rubs the tool over the next spot. One per process, in the
// services scene (kept across loads), drawn on its own canvas over every scene's pictures
// and under the curtain.
//  - Timing, on unscaled time, counted from the later of the child's last touch and the
//    moment the stage takes input (a source has an answer): a reminder after kIdleSeconds
//    without a touch, then every kRepeatSeconds while the child stays idle. A child who
//    touches without getting on (random taps) gets one after kStuckSeconds without progress,
//    touches or not, then every kRepeatSeconds. Progress (the answer's stage or `done`
//    changes, or another source answers) counts everything afresh.
//  - Each reminder writes the trace line `hint` (scene, target, gesture, and `to`: the drop
//    target or the spot, for a drag or a rub) when it starts.
//  - The first press stops the hand at once; while the pointer is held nothing counts.
//  - Nothing shows, and nothing counts, while the curtain is over the screen or sliding (its
//    blocker is on), while the navigator changes scenes, at bedtime, or while no source
//    answers (a game's animation, a walk, a panel sliding in).
//  - A stage whose answer is a cue (a gesture new to the child) shows its gesture once when
//    it first answers in a visit, with no trace line.
// The hand's motion: it fades in, moves slowly (a drag from the item to its target, a tap
// that comes up to the target and presses twice, a rub that takes the tool to the spot and
// rubs to and fro over it), rests, and fades out. Its fingertip stops at the bottom edge of
// what it points at and the hand hangs below, so it never covers it.
// Depends on the hint sources, the pointer polling, the curtain, the navigator, the play
// timer, the screen locator and the trace.
#pragma once

#include <string>
#include <vector>

#include "kit/Hint.h"
#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace zuno {

class HintReminder : public Component {
    static inline Ref<HintReminder> instance_;

public:
    static inline const Ref<HintReminder>& instance = instance_;   // the live reminder; empty until the first is created
    static constexpr float kIdleSeconds = 6;      // without a touch or progress, before the first reminder
    static constexpr float kRepeatSeconds = 10;   // from one reminder's start to the next
    static constexpr float kStuckSeconds = 15;    // without progress, touches or not
    static constexpr float kCueDelay = 0.5f;      // seconds from a stage's first answer to its cue

    // Set in the scene.
    Ref<UIRect> hand;                             // the hand picture, its pivot at the fingertip; off unless showing

    // Kept at run time.
    float idleSeconds = 0;                        // since the last touch or progress, while a source answers
    float stuckSeconds = 0;                       // since the last progress, while a source answers
    int reminders = 0;                            // reminders shown in the current stage
    bool showing = false;                         // the hand is moving
    float showAge = 0;                            // seconds since it began
    std::string gesture;                          // the gesture it shows: "tap", "drag", "rub"

    // Stops the hand where it is and hides it.
    void Stop();

    static void Describe(Fields<HintReminder>& f);

    // Seconds a gesture's motion lasts, fade out included.
    static float GestureSeconds(Gesture g);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Cued {
        Ref<Component> source;
        int stage = 0;
    };

    // The answer of the first live source that has one, unless the screen takes no input.
    std::optional<Hint> Ask(Component*& source) const;
    bool Blocked() const;
    void Start(const Hint& hint, bool traced);
    void Pose();
    bool WasCued(const Component* source, int stage);

    Ref<Component> source_;                       // who answered last
    int stage_ = -1;
    int done_ = -1;
    float idleNext_ = kIdleSeconds;               // idleSeconds at which the next reminder starts
    float stuckNext_ = kStuckSeconds;             // stuckSeconds at which the next one starts
    float cueIn_ = -1;                            // seconds until the stage's cue; < 0: none due
    Hint cueHint_;
    Gesture shown_ = Gesture::Tap;
    Vec2 from_;                                   // canvas pixels: where the fingertip starts
    Vec2 to_;                                     // canvas pixels: where it goes (a tap: the target)
    std::vector<Cued> cued_;                      // stages whose cue has shown in this visit
};

}  // namespace zuno
