/*
 * Ties the UI component classes to their type names in the registry. Scenes refer to these
 * strings, so a name must stay even if its class is renamed.
 */
#include "platform/ui/Ui.h"

#include "platform/content/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"

namespace zuno {

void RegisterUiTypes() {
    Registry& r = Registry::Instance();
    r.Register<Canvas>("Canvas");
    r.Register<UIRect>("UIRect");
    r.Register<Image>("Image");
    r.Register<UIGroup>("UIGroup");
    r.Register<Button>("Button");
    r.Register<Label>("Label");
}

}  // namespace zuno
