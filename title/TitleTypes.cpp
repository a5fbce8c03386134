/*
 * Puts three component classes into the shared Registry, each keyed by a string literal that
 * renaming the class would leave unchanged.
 */
#include "title/TitleTypes.h"

#include "platform/content/Registry.h"
#include "title/GrownUpsCorner.h"
#include "title/IntroScreen.h"
#include "title/ParentalGate.h"

namespace zuno {

void RegisterTitleTypes() {
    Registry& r = Registry::Instance();
    r.Register<IntroScreen>("IntroScreen");
    r.Register<ParentalGate>("ParentalGate");
    r.Register<GrownUpsCorner>("GrownUpsCorner");
}

}  // namespace zuno
