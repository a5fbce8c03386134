/*
 * Enters the dressing room's four component types in the shared registry; each string stands apart
 * from its C++ name, so renaming a class leaves its entry unchanged.
 */
#include "rooms/dressing/DressingTypes.h"

#include "platform/content/Registry.h"
#include "rooms/dressing/BubblePopup.h"
#include "rooms/dressing/CheckDragPos.h"
#include "rooms/dressing/CheckSpriteClicked.h"
#include "rooms/dressing/ClothManager.h"

namespace zuno {

void RegisterDressingTypes() {
    Registry& r = Registry::Instance();
    r.Register<ClothManager>("ClothManager");
    r.Register<BubblePopup>("BubblePopup");
    r.Register<CheckDragPos>("CheckDragPos");
    r.Register<CheckSpriteClicked>("CheckSpriteClicked");
}

}  // namespace zuno
