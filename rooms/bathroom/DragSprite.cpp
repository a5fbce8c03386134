/*
 * Publishes the field list and claims the shared `instance` slot; dragging itself lives in
 * DragTool.
 */
#include "rooms/bathroom/DragSprite.h"

#include "platform/scene/Single.h"

namespace zuno {

void DragSprite::Describe(Fields<DragSprite>& f) {
    f.Field("isToothBrush", &DragSprite::isToothBrush).Base<DragTool>();
}

void DragSprite::OnCreate() { ClaimIfNoneLive(instance_, this); }

}  // namespace zuno
