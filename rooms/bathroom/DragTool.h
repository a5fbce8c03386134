// What the bathroom's dragged tools share (the soap, the towel, the tooth brushes): pressed,
// the tool's `mouse` node jumps under the finger (its pivot, at world z 0) and follows it;
// let go, it jumps back to where it rested before its first frame (`posLocal`). While held, a
// watcher samples the node once a frame and clears `dragging` in the first frame in which no
// drag moved it; a press or a drag sets it. A tool let go while moving keeps `dragging` true
// at its rest place until its next press. A tool that swaps pictures shows `ToothBrushBack`
// while held and `ToothBrushimg` at rest, on the UI image of `mouse`.
// It is the rubbing tool of the room's cleaning spots (kit/RubbingTool.h): it rubs while
// `dragging` is true, at its own node's place.
// Not a scene type of its own: DragSprite and ToothBrush are. Depends on the pointer events,
// the main camera, the UI image, the timed sequences and the rubbing tool.
#pragma once

#include <memory>

#include "kit/RubbingTool.h"
#include "platform/content/Fields.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace zuno {

class DragTool : public Component,
                 public PressHandler,
                 public DragHandler,
                 public ReleaseHandler,
                 public DragEndHandler,
                 public RubbingTool {
public:
    static constexpr float kSampleSeconds = 0.01f;   // the watcher's wait: shorter than a frame
    static constexpr float kStillSquared = 1e-10f;   // world units²: below this the tool has not moved

    // Set in the scene.
    Ref<Node> mouse;                                 // follows the finger; carries the swapped image
    std::shared_ptr<Sprite> ToothBrushBack;          // the picture while held
    std::shared_ptr<Sprite> ToothBrushimg;           // the picture at rest

    // Kept at run time.
    bool dragging = false;                           // moved since the watcher's last sample
    Vec3 posLocal;                                   // world x, y of `mouse` before the first frame (z 0)

    void OnPointerPress(const PointerData& e) override;
    void OnDrag(const PointerData& e) override;
    void OnPointerRelease(const PointerData& e) override;
    void OnDragEnd(const PointerData&) override {}

    bool Moving() const override { return dragging; }
    Vec2 Place() const override { return GetNode().Position().xy(); }

    static void Describe(Fields<DragTool>& f);

protected:
    void OnStart() override;
    virtual bool SwapsPictures() const = 0;

private:
    Sequence checkObjectMove();
    void ShowPicture(const std::shared_ptr<Sprite>& sprite);
    Node* Mouse();                                   // `mouse`, or nullptr with one error line
    bool reported_ = false;                          // the missing `mouse` was written to the log
};

}  // namespace zuno
