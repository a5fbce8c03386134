/*
 * Ties the name "MainMenu" to its class in the shared component registry.
 */
#include "house/HouseTypes.h"

#include "house/MainMenu.h"
#include "platform/content/Registry.h"

namespace zuno {

void RegisterHouseTypes() { Registry::Instance().Register<MainMenu>("MainMenu"); }

}  // namespace zuno
