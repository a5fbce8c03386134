// A dragged tool of the bathroom's close-ups (the soap, the towel, a tooth brush): see
// DragTool for how it follows the finger and reports `dragging`. It swaps its pictures only
// when `isToothBrush` is set. The first one created while none is live registers as
// `instance` and keeps the slot while it exists, also while its node is switched off; no
// piece reads it (each cleaning spot rubs with the tool its own field names).
// Depends on DragTool and the single-instance rules.
#pragma once

#include "rooms/bathroom/DragTool.h"

namespace zuno {

class DragSprite : public DragTool {
    static inline Ref<DragSprite> instance_;

public:
    static inline const Ref<DragSprite>& instance = instance_;   // the first live one created

    bool isToothBrush = false;                  // swap the picture on press and release

    static void Describe(Fields<DragSprite>& f);

protected:
    void OnCreate() override;
    bool SwapsPictures() const override { return isToothBrush; }
};

}  // namespace zuno
