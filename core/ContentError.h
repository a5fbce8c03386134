// One error line for content that a component needs and did not get (an empty reference,
// an index past an array): "<Type> on <node path>: <what>". The component then skips the
// step and the game goes on. Depends on the scene core and the engine's log.
#pragma once

#include <string>

namespace zuno {

class Component;

void ContentError(const Component& component, const std::string& what);

}  // namespace zuno
