// The draw system (frame step 7): builds the draw list (DrawList.h) from the live scene and
// the kept scene, then hands it to the backend's Presenter (Presenter.h) if one is provided.
// Other facilities (particles) add world pictures through a DrawSource; they are sorted with
// the world sprites by their sorting order. Depends on the engine, the pictures walk, the
// camera and the UI components.
#pragma once

#include <vector>

#include "platform/engine/System.h"
#include "platform/render/DrawList.h"
#include "platform/render/Presenter.h"
#include "platform/screen/Pictures.h"
#include "platform/screen/StableSort.h"
#include "platform/world/Camera.h"

namespace zuno {

// A facility with world pictures of its own.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    // Appends items with kind Sprite; `drawOrder` ranks them among the world sprites.
    struct Item {
        DrawItem item;
        int drawOrder = 0;
    };
    virtual void AddWorldItems(Engine& engine, const View& view, std::vector<Item>& out) = 0;
    // Appends items drawn over every canvas (touch feedback), bottom to top.
    virtual void AddOverlayItems(Engine& engine, const View& view, std::vector<DrawItem>& out) {}
};

class DrawSystem : public System {
public:
    void Draw(Engine& engine) override;
    const DrawList& List() const { return list_; }   // the list of the last frame
    void AddSource(DrawSource* s) { sources_.push_back(s); }
    void RemoveSource(DrawSource* s);
    // Builds the list of what the screen shows now, over what `out` held (its storage is
    // reused: a steady scene's frame allocates nothing).
    void Build(Engine& engine, DrawList& out);

private:
    DrawList list_;
    std::vector<DrawSource*> sources_;
    // Kept from frame to frame.
    Pictures pictures_;
    std::vector<DrawSource::Item> world_;
    SortStorage<DrawSource::Item> worldSort_;
    std::vector<DrawItem> overlay_;
};

}  // namespace zuno
