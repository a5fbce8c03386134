// Registers the component classes of the shared app services (audio service, curtain,
// drag-and-drop items, tap targets and ambient animations) under the class names that
// scenes use. Depends on the component registry.
#pragma once

namespace zuno {

void RegisterCoreTypes();

}  // namespace zuno
