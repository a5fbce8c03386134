// RegisterKitTypes(): the room kit's scene types, by the names scenes use (the idle
// reminder of the services scene). The hub, the game and the rubbing piece are bases that
// each room registers under its own classes.
// Depends on the component registry.
#pragma once

namespace zuno {

void RegisterKitTypes();

}  // namespace zuno
