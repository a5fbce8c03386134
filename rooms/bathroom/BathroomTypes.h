// The bathroom's component types, registered once by the app's registration list.
#pragma once

namespace zuno {

void RegisterBathroomTypes();

}  // namespace zuno
