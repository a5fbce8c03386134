// A UI image that the child drags along to fill another image: on a press and on every drag,
// the fill amount of `imgFill` becomes the finger's distance from the start point `downPos`
// divided by 220 logical pixels (full from 220 on), as long as the finger is not below the
// start point; below it the fill keeps its value. Both points are compared on the screen:
// the start point's world position is put through the camera of the press first.
// Depends on the pointer events, the UI image and rectangle and the camera.
#pragma once

#include "platform/content/Fields.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace zuno {

class ImageFill : public Component,
                  public PressHandler,
                  public DragHandler,
                  public ReleaseHandler,
                  public DragEndHandler {
public:
    static constexpr float kFullDistance = 220;   // logical pixels from the start point to a full image

    // Set in the scene.
    Ref<Image> img;                               // the image whose rectangle the pointer is converted into
    Ref<Image> imgFill;                           // the filled image
    Ref<Node> downPos;                            // the start point of the fill

    void OnPointerPress(const PointerData& e) override { DragStep(e); }
    void OnDrag(const PointerData& e) override { DragStep(e); }
    void OnPointerRelease(const PointerData&) override {}
    void OnDragEnd(const PointerData&) override {}

    static void Describe(Fields<ImageFill>& f);

private:
    void DragStep(const PointerData& e);
    bool reported_ = false;                       // a missing reference was written to the log
};

}  // namespace zuno
