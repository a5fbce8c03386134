/*
 * Passes each press that reaches the node on to the onClick listeners, and switches tapping
 * through the collider while the component itself stays enabled.
 */
#include "core/Clickable.h"

#include "core/ContentError.h"
#include "platform/world/BoxCollider2D.h"

namespace zuno {

void Clickable::Describe(Fields<Clickable>& f) { f.Field("onClick", &Clickable::onClick); }

void Clickable::OnPointerPress(const PointerData&) { onClick.Invoke(); }

void Clickable::SetEnable(bool enable) {
    if (auto* collider = GetNode().Get<BoxCollider2D>()) collider->SetEnabled(enable);
    else ContentError(*this, "the node has no BoxCollider2D to switch");
}

}  // namespace zuno
