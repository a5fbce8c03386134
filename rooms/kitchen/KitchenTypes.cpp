/*
 * Enters the kitchen's eight component types in the shared registry, each under its own class name
 * as a string. KitchenGame has no entry: it is abstract, and a game such as DragItemGame takes in
 * its fields through Base in its own Describe.
 */
#include "rooms/kitchen/KitchenTypes.h"

#include "platform/content/Registry.h"
#include "rooms/kitchen/CerealGame.h"
#include "rooms/kitchen/CleaningGame.h"
#include "rooms/kitchen/CookingGameManager.h"
#include "rooms/kitchen/DishWashingPad.h"
#include "rooms/kitchen/DragItemGame.h"
#include "rooms/kitchen/WashDishGameManager.h"
#include "rooms/kitchen/Washable.h"
#include "rooms/kitchen/WaterTap.h"

namespace zuno {

void RegisterKitchenTypes() {
    Registry& r = Registry::Instance();
    r.Register<CookingGameManager>("CookingGameManager");
    r.Register<CerealGame>("CerealGame");
    r.Register<CleaningGame>("CleaningGame");
    r.Register<DragItemGame>("DragItemGame");
    r.Register<WashDishGameManager>("WashDishGameManager");
    r.Register<Washable>("Washable");
    r.Register<DishWashingPad>("DishWashingPad");
    r.Register<WaterTap>("WaterTap");
}

}  // namespace zuno
