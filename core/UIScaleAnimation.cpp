/*
 * Puts the node at its start scale and tweens it to the target, replacing whatever tween the node
 * already has.
 */
#include "core/UIScaleAnimation.h"

#include "platform/tween/Tweens.h"

namespace zuno {

void UIScaleAnimation::Describe(Fields<UIScaleAnimation>& f) {
    f.Field("startScale", &UIScaleAnimation::startScale)
        .Field("targetValue", &UIScaleAnimation::targetValue)
        .Field("duration", &UIScaleAnimation::duration)
        .Field("ease", &UIScaleAnimation::ease)
        .Field("playOnStart", &UIScaleAnimation::playOnStart)
        .Method("PlayAnimation", &UIScaleAnimation::PlayAnimation);
}

void UIScaleAnimation::OnEnable() {
    if (playOnStart) PlayAnimation();
}

// A node disabled in mid-tween keeps the scale it had reached until the next play resets it.
void UIScaleAnimation::OnDisable() { Tweens::Kill(GetNode()); }

void UIScaleAnimation::PlayAnimation() {
    Node& node = GetNode();
    // Without this a second press would leave two scale tweens writing to the same node.
    Tweens::Kill(node);
    node.SetLocalScale({startScale.x, startScale.y, 0});
    Tweens::Scale(node, targetValue, duration).SetEase(ease);
}

}  // namespace zuno
