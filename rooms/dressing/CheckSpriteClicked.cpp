/*
 * Publishes the component as the shared instance when it is created.
 */
#include "rooms/dressing/CheckSpriteClicked.h"

#include "platform/scene/Single.h"

namespace zuno {

void CheckSpriteClicked::OnCreate() { ClaimIfNoneLive(instance, this); }

}  // namespace zuno
