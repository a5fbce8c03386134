// Registers the title screen's component classes under the names scenes use ("IntroScreen").
// Depends on the component registry.
#pragma once

namespace zuno {

void RegisterTitleTypes();

}  // namespace zuno
