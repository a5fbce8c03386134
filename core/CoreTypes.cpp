#include "core/CoreTypes.h"

#include "core/SoundManager.h"
#include "platform/content/Registry.h"

namespace zuno {

void RegisterCoreTypes() {
    Registry& r = Registry::Instance();
    r.Register<SoundManager>("SoundManager");
}

}  // namespace zuno
