/*
 * Shows a hand acting out the next useful gesture once the child has been idle, or has got no
 * further, for long enough. On each frame OnUpdate gets one source's answer through Ask, starts
 * the counts afresh when the source, stage or progress changes, and calls Start when a cue or a
 * reminder is due. Start works out the end points once, and Pose derives the hand's look from them
 * and showAge, so the hand does not follow a node that moves during the gesture.
 */
#include "kit/HintReminder.h"

#include <algorithm>
#include <cmath>

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "core/PlayTimer.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Letterbox.h"
#include "platform/scene/Single.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFade = 0.3f;           // seconds the hand takes to fade in, and (longer) out
constexpr float kFadeOut = 0.4f;
constexpr float kTapRise = 90;          // canvas pixels: a tap's hand comes up from this far below
constexpr float kPressScale = 0.88f;    // the hand's scale while it presses
constexpr float kRubReach = 60;         // canvas pixels: a rub goes this far to either side
constexpr float kInside = 14;           // canvas pixels: the fingertip sits this far inside the bottom edge
constexpr int kRubStrokes = 3;          // to and fro, over the spot

// Phases of each gesture, in seconds from its start.
constexpr float kTapPress = 0.8f, kTapRest = 1.5f, kTapFade = 2.5f;
// A drag presses until 0.5 s, travels until 2.1 s, lets go, and begins to fade at 3.0 s.
constexpr float kDragMove = 0.5f, kDragLand = 2.1f, kDragFade = 3.0f;
// A rub reaches the spot at 1.5 s, strokes over it until 3.0 s, and begins to fade at 3.6 s.
constexpr float kRubMove = 0.5f, kRubOver = 1.5f, kRubDone = 3.0f, kRubFade = 3.6f;

// An eased step, 0 up to a and 1 from b on; a and b must differ because their distance divides. A
// quarter of the way gives about 0.16, halfway 0.5.
float Smooth(float a, float b, float t) {
    const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}
Vec2 Lerp(Vec2 a, Vec2 b, float k) { return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}; }

// The bottom middle of what the node shows, in logical screen pixels (its centre when it
// shows nothing with a size).
Vec2 BottomOnScreen(Engine& engine, Node& node) {
    Vec2 centre;
    bool visible = false;
    LocateOnScreen(engine, node, centre, visible);
    const View view = Camera::MainView(engine);
    Vec3 bottom;
    if (node.Get<UIRect>()) {
        const Rect r = UIRect::RectOf(node);
        bottom = node.WorldMatrix().Point({r.x + r.w * 0.5f, r.y, 0});
    } else if (const auto* box = node.Get<BoxCollider2D>()) {
        bottom = node.WorldMatrix().Point({box->offset.x, box->offset.y - box->size.y * 0.5f, 0});
    } else if (const auto* s = node.Get<WorldSprite>(); s && s->sprite) {
        const Rect r = s->LocalBounds();
        const float x = r.x + r.w * 0.5f;
        // A flipped sprite is mirrored about the node's origin, so the middle of its bounds
        // changes sign.
        bottom = node.WorldMatrix().Point({s->flipX ? -x : x, r.y, 0});
    } else {
        return centre;
    }
    const Vec2 b = view.WorldToScreen(bottom).xy();
    // The fingertip never goes above the centre: on a node 20 px high, 14 px up from the bottom
    // would pass it, so the centre's height is used.
    return {centre.x, std::min(centre.y, b.y + kInside)};
}

// Canvas positions count from the middle of the screen, which becomes (0, 0).
Vec2 ToCanvas(Vec2 screen) { return {screen.x - kLogicalWidth * 0.5f, screen.y - kLogicalHeight * 0.5f}; }

}  // namespace

void HintReminder::Describe(Fields<HintReminder>& f) {
    f.Field("hand", &HintReminder::hand)
        .State("idleSeconds", &HintReminder::idleSeconds)
        .State("stuckSeconds", &HintReminder::stuckSeconds)
        .State("reminders", &HintReminder::reminders)
        .State("showing", &HintReminder::showing)
        .State("showAge", &HintReminder::showAge)
        .State("gesture", &HintReminder::gesture);
}

// The whole length with the fade-out: 2.9 s for a tap, 3.4 s for a drag and 4.0 s for a rub.
// OnUpdate stops the hand at this age, and Pose counts the fade back from it.
float HintReminder::GestureSeconds(Gesture g) {
    switch (g) {
        case Gesture::Tap: return kTapFade + kFadeOut;
        case Gesture::Drag: return kDragFade + kFadeOut;
        case Gesture::Rub: return kRubFade + kFadeOut;
    }
    return 0;
}

void HintReminder::OnCreate() {
    // An instance that fails the claim leaves its hand alone here, and OnUpdate returns at once
    // for it.
    if (!ClaimProcessWide(instance_, this)) return;
    if (UIRect* h = hand.Get()) h->GetNode().SetActive(false);
    else ContentError(*this, "hand is not set: no reminder can show");
}

// The curtain, navigator and timer are each optional; one that does not exist blocks nothing.
bool HintReminder::Blocked() const {
    if (const Transition* curtain = Transition::Instance.Get())
        if (const Node* blocker = curtain->blocker.Get(); blocker && blocker->ActiveInHierarchy()) return true;
    if (const Navigator* nav = Navigator::instance.Get(); nav && nav->Busy()) return true;
    if (const PlayTimer* timer = PlayTimer::instance.Get(); timer && timer->isBedtime) return true;
    return false;
}

std::optional<Hint> HintReminder::Ask(Component*& source) const {
    source = nullptr;
    if (Blocked()) return std::nullopt;
    std::optional<Hint> answer;
    const bool sameStage = source_.Get() != nullptr;
    GetEngine().ForEachEnabled<HintSource>([&](HintSource& s) {
        if (answer) return;
        auto* c = dynamic_cast<Component*>(&s);
        if (!c) return;
        // The count of reminders belongs to the source that answered last, so another source is
        // asked with 0.
        answer = s.NextHint(sameStage && c == source_.Get() ? reminders : 0);
        // A hint without a live target counts as no answer, and the next source gets its turn.
        if (answer && !answer->target) answer.reset();
        if (answer) source = c;
    });
    return answer;
}

void HintReminder::OnUpdate() {
    if (this != instance_.Get()) return;
    const float dt = GetEngine().time.unscaledDeltaTime;
    const bool touched = PointerWentDown() || PointerHeld();
    if (touched) {
        if (showing) Stop();
        // Drops a cue that is still waiting, not just the hand that is showing.
        cueIn_ = -1;   // the child is at it already
    }

    Component* source = nullptr;
    const std::optional<Hint> answer = Ask(source);
    if (!answer) {
        // Nothing to show: everything counts afresh from the moment a stage answers.
        if (showing) Stop();
        source_ = nullptr;
        stage_ = done_ = -1;
        idleSeconds = stuckSeconds = 0;
        idleNext_ = kIdleSeconds;
        stuckNext_ = kStuckSeconds;
        cueIn_ = -1;
        return;
    }
    // Two sources may use the same stage number, so the source is compared as well.
    const bool newStage = source != source_.Get() || answer->stage != stage_;
    if (newStage || answer->done != done_) {
        if (showing) Stop();
        // Progress within a stage restarts the times but keeps the number of reminders, so a
        // source that shows its answers in turn carries on from there.
        if (newStage) {
            reminders = 0;
            if (answer->cue && !WasCued(source, answer->stage)) {
                cueIn_ = kCueDelay;
                // Recorded when the cue is planned, not when it shows, so one dropped by a touch
                // does not come back while its source lives.
                cued_.push_back({Ref<Component>(source), answer->stage});
            } else {
                cueIn_ = -1;
            }
        }
        source_ = source;
        stage_ = answer->stage;
        done_ = answer->done;
        idleSeconds = stuckSeconds = 0;
        idleNext_ = kIdleSeconds;
        stuckNext_ = kStuckSeconds;
    }
    // A touch resets only the idle time. The stuck time runs on, so a child who keeps touching
    // without getting further is still reminded.
    if (touched) {
        idleSeconds = 0;
        idleNext_ = kIdleSeconds;
    } else {
        idleSeconds += dt;
    }
    stuckSeconds += dt;

    if (showing) {
        showAge += dt;
        if (showAge >= GestureSeconds(shown_)) Stop();
        else Pose();
    }
    if (cueIn_ >= 0 && !touched) {
        cueIn_ -= dt;
        if (cueIn_ <= 0) {
            cueIn_ = -1;
            // Started without a trace line and without adding to reminders.
            if (!showing) Start(*answer, false);
        }
    }
    // A small allowance, so that frames of 1/60 s summing to 5.99999 s count as 6.
    constexpr float kSlack = 1e-4f;
    const bool idle = !touched && idleSeconds + kSlack >= idleNext_;
    // Waits while a finger is down, so that the hand does not appear in the middle of a drag.
    const bool stuck = !PointerHeld() && stuckSeconds + kSlack >= stuckNext_;
    if (idle || stuck) {
        Start(*answer, true);
        ++reminders;
        // Both limits move on from the present counts, whichever of them was reached, so the other
        // cannot set off a second reminder straight after.
        idleNext_ = idleSeconds + kRepeatSeconds;
        stuckNext_ = stuckSeconds + kRepeatSeconds;
    }
}

bool HintReminder::WasCued(const Component* source, int stage) {
    // Purged before the search, so a source created anew is cued again.
    std::erase_if(cued_, [](const Cued& c) { return !c.source; });   // a room left: its stages are gone
    return std::any_of(cued_.begin(), cued_.end(), [&](const Cued& c) { return c.source.Get() == source && c.stage == stage; });
}

void HintReminder::Start(const Hint& hint, bool traced) {
    Node* target = hint.target.Get();
    Node* to = hint.to.Get();
    if (!target) return;
    // Written before the hand is looked up, so the reminder is traced even when no hand is set.
    if (traced && GetEngine().trace.Enabled()) {
        const Scene* scene = GetEngine().CurrentScene();
        nlohmann::json fields = {{"scene", scene ? scene->Name() : std::string()},
                                 {"target", target->Path()},
                                 {"gesture", GestureName(hint.gesture)}};
        if (to) fields["to"] = to->Path();
        GetEngine().trace.Emit("hint", fields);
    }
    UIRect* h = hand.Get();
    if (!h) return;
    shown_ = hint.gesture;
    gesture = GestureName(hint.gesture);
    from_ = ToCanvas(BottomOnScreen(GetEngine(), *target));
    to_ = to ? ToCanvas(BottomOnScreen(GetEngine(), *to)) : from_;
    showing = true;
    showAge = 0;
    h->GetNode().SetActive(true);
    // Posed at once, or the hand would first appear where the last gesture left it.
    Pose();
}

// Only hides the hand; the stage, the counts and the limits stay as they are.
void HintReminder::Stop() {
    showing = false;
    showAge = 0;
    if (UIRect* h = hand.Get()) h->GetNode().SetActive(false);
}

// Where the hand is, how big and how opaque, `showAge` seconds into its gesture.
void HintReminder::Pose() {
    UIRect* h = hand.Get();
    if (!h) return;
    const float t = showAge;
    const float end = GestureSeconds(shown_);
    // The lower of the two ramps wins: the fade in at the start, the fade out at the end.
    float alpha = std::min(Smooth(0, kFade, t), 1 - Smooth(end - kFadeOut, end, t));
    float scale = 1;
    Vec2 at = from_;
    switch (shown_) {
        case Gesture::Tap: {
            at = Lerp({from_.x, from_.y - kTapRise}, from_, Smooth(0, kTapPress, t));
            if (t >= kTapPress && t < kTapRest) {   // two presses
                // One full sine wave made positive gives two dips: the scale is 0.88 at 0.975 s
                // and 1.325 s, and back to 1 between them at 1.15 s.
                const float k = std::sin(2 * kPi * (t - kTapPress) / (kTapRest - kTapPress));
                scale = 1 - (1 - kPressScale) * std::abs(k);
            }
            break;
        }
        case Gesture::Drag: {
            // The difference of the two steps is 1 while the item is carried, which holds the
            // scale at 0.88; it returns to 1 between 2.1 and 2.3 s.
            scale = 1 - (1 - kPressScale) * (Smooth(kFade, kDragMove, t) - Smooth(kDragLand, kDragLand + 0.2f, t));
            at = Lerp(from_, to_, Smooth(kDragMove, kDragLand, t));
            break;
        }
        case Gesture::Rub: {
            scale = 1 - (1 - kPressScale) * (Smooth(kFade, kRubMove, t) - Smooth(kRubDone, kRubDone + 0.2f, t));
            at = Lerp(from_, to_, Smooth(kRubMove, kRubOver, t));
            // Three whole waves of 0.5 s each, so the sideways offset is zero at both ends and the
            // hand does not jump when the strokes begin or stop.
            if (t >= kRubOver && t < kRubDone)
                at.x += kRubReach * std::sin(2 * kPi * kRubStrokes * (t - kRubOver) / (kRubDone - kRubOver));
            break;
        }
    }
    h->SetAnchoredPosition(at);
    h->GetNode().SetLocalScale({scale, scale, 1});
    if (Image* img = h->GetNode().Get<Image>()) img->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace zuno
