/*
 * Composes one error line in the engine's log, falling back to "component" or "no node" when the
 * type name or the node is missing.
 */
#include "core/ContentError.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"

namespace zuno {

void ContentError(const Component& component, const std::string& what) {
    const std::string type = component.TypeName().empty() ? "component" : component.TypeName();
    const std::string where = component.NodePtr() ? component.GetNode().Path() : "no node";
    component.GetEngine().log.Error(type + " on " + where + ": " + what);
}

}  // namespace zuno
