#include "title/TitleTypes.h"

#include "platform/content/Registry.h"
#include "title/IntroScreen.h"

namespace zuno {

void RegisterTitleTypes() { Registry::Instance().Register<IntroScreen>("IntroScreen"); }

}  // namespace zuno
