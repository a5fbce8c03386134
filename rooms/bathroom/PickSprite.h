// A bathroom component without fields whose handlers do nothing; scenes may carry it.
// SelectSprite() may be bound to a button and does nothing.
#pragma once

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class PickSprite : public Component {
public:
    void SelectSprite() {}

    static void Describe(Fields<PickSprite>& f) { f.Method("SelectSprite", &PickSprite::SelectSprite); }
};

}  // namespace zuno
