/*
 * Shows the hand at the start point and lets one position tween carry it to the end, whose
 * completion hides it again.
 */
#include "core/TutorialPointer.h"

#include "core/ContentError.h"
#include "platform/ui/UiTweens.h"

namespace zuno {

void TutorialPointer::Describe(Fields<TutorialPointer>& f) { f.Field("pointer", &TutorialPointer::pointer); }

void TutorialPointer::OnCreate() {
    if (pointer) pointer->GetNode().SetActive(false);
    else ContentError(*this, "pointer is not set");
}

void TutorialPointer::PlayDragTutorial(Vec2 start, Vec2 end, float duration) {
    if (!pointer) {
        ContentError(*this, "pointer is not set");
        return;
    }
    // The completion callback keeps this Ref instead of `this`, so hiding the hand needs nothing
    // from the component.
    Ref<Node> hand(&pointer->GetNode());
    hand->SetActive(true);
    pointer->SetAnchoredPosition(start);
    Tweens::AnchorPos(*pointer, end, duration).OnComplete([hand] {
        if (hand) hand->SetActive(false);
    });
}

}  // namespace zuno
