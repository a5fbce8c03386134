// A marker the dressing room's scene may carry: it publishes itself as `instance` (the first
// live one of a scene wins) and does nothing else. Depends on the single-instance rules.
#pragma once

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class CheckSpriteClicked : public Component {
public:
    static inline Ref<CheckSpriteClicked> instance;   // the first live one of the scene

    static void Describe(Fields<CheckSpriteClicked>&) {}

protected:
    void OnCreate() override;
};

}  // namespace zuno
