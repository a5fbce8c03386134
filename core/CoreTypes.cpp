#include "core/CoreTypes.h"

#include "core/Clickable.h"
#include "core/DragableUI.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "platform/content/Registry.h"

namespace zuno {

void RegisterCoreTypes() {
    Registry& r = Registry::Instance();
    r.Register<SoundManager>("SoundManager");
    r.Register<Transition>("Transition");
    r.Register<DragableUI>("DragableUI");
    r.Register<Clickable>("Clickable");
}

}  // namespace zuno
