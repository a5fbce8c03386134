/*
 * Binds the name "HintReminder" to its class in the component registry.
 */
#include "kit/KitTypes.h"

#include "kit/HintReminder.h"
#include "platform/content/Registry.h"

namespace zuno {

void RegisterKitTypes() { Registry::Instance().Register<HintReminder>("HintReminder"); }

}  // namespace zuno
