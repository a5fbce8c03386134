// A hand picture that shows a drag gesture: hidden when created, PlayDragTutorial shows it
// moving from one anchored position to another (default ease), then hides it again. A call
// while a gesture still runs starts a second move beside the first.
// Depends on the UI rectangle and the tween library.
#pragma once

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

namespace zuno {

class TutorialPointer : public Component {
public:
    Ref<UIRect> pointer;                        // the hand; hidden except while a gesture is shown

    // From anchored `start` to `end` (canvas pixels) over `duration` seconds.
    void PlayDragTutorial(Vec2 start, Vec2 end, float duration);

    static void Describe(Fields<TutorialPointer>& f);

protected:
    void OnCreate() override;
};

}  // namespace zuno
