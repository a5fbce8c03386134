// A bathroom component without fields whose handlers do nothing; scenes may carry it. (The
// flow's field of the same name is the hand-washing panel, a node.)
#pragma once

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class HandWashing : public Component {
public:
    static void Describe(Fields<HandWashing>&) {}
};

}  // namespace zuno
