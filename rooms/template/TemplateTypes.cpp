/*
 * Registers the template room with the content registry, under the type name \"TemplateRoom\".
 */
#include "rooms/template/TemplateTypes.h"

#include "platform/content/Registry.h"
#include "rooms/template/TemplateRoom.h"

namespace zuno {

void RegisterTemplateTypes() {
    Registry& r = Registry::Instance();
    r.Register<TemplateRoom>("TemplateRoom");
}

}  // namespace zuno
