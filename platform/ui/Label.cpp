/*
 * Lists a label's scene fields and leaves hit testing to UIRect, so a label whose node has no
 * UIRect catches nothing.
 */
#include "platform/ui/Label.h"

#include "platform/ui/UIRect.h"

namespace zuno {

bool Label::CatchesAt(Vec2 screen) const { return UIRect::Catches(*this, catchesInput, screen); }

void Label::Describe(Fields<Label>& f) {
    f.Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Field("alignment", &Label::alignment)
        .Field("catchesInput", &Label::catchesInput);
}

}  // namespace zuno
