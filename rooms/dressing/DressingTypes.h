// The dressing room's component types, registered once by the app's registration list.
#pragma once

namespace zuno {

void RegisterDressingTypes();

}  // namespace zuno
