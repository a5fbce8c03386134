// A component without fields whose handlers do nothing; scenes may carry it as a marker.
// Depends on the scene core.
#pragma once

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class VfxPool : public Component {
public:
    static void Describe(Fields<VfxPool>&) {}
};

}  // namespace zuno
