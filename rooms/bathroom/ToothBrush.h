// A tooth brush as a tool of its own: a DragTool that always swaps its pictures
// (`ToothBrushBack` while held, `ToothBrushimg` at rest) and never registers anywhere.
// Depends on DragTool.
#pragma once

#include "rooms/bathroom/DragTool.h"

namespace zuno {

class ToothBrush : public DragTool {
public:
    static void Describe(Fields<ToothBrush>& f) { f.Base<DragTool>(); }

protected:
    bool SwapsPictures() const override { return true; }
};

}  // namespace zuno
