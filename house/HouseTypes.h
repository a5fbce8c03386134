// Registers the house menu's component classes under the names scenes use ("MainMenu").
// Depends on the component registry.
#pragma once

namespace zuno {

void RegisterHouseTypes();

}  // namespace zuno
