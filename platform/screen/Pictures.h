// What is drawn, in draw order: one walk over the live scene and the kept scene (in that
// order, parents before children) that both the draw list and the hit test follow, so that
// what is drawn on top is what takes a press. Only nodes active in the hierarchy and live
// components count. Pointers are valid until the scene changes: use them at once.
//  - world sprites with a sprite, by drawOrder; equal orders in tree order
//  - 2D box colliders, ranked with the world sprite on their own node (0 without one)
//  - root canvases by sortOrder (equal orders in tree order); in each, the nodes that carry
//    an image or a label, in tree order (later ones on top)
// The walk reuses the storage of the last one it filled: keep one Pictures for every frame
// and a steady scene's walk allocates nothing.
// Depends on the scene core, the world and the UI components.
#pragma once

#include <utility>
#include <vector>

#include "platform/screen/StableSort.h"

namespace zuno {

class Engine;
class Node;
class Canvas;
class WorldSprite;
class BoxCollider2D;

struct CanvasLayer {
    Canvas* canvas = nullptr;
    std::vector<Node*> nodes;      // nodes with an image or a label, bottom to top
};

struct Pictures {
    std::vector<WorldSprite*> sprites;          // bottom to top
    std::vector<BoxCollider2D*> colliders;      // bottom to top (switched-off ones left out)
    std::vector<CanvasLayer> layers;            // bottom to top

    // Kept from walk to walk.
    std::vector<std::vector<Node*>> spareLists;               // node lists of canvases gone
    std::vector<std::pair<int, BoxCollider2D*>> colliderOrders;
    SortStorage<WorldSprite*> spriteSort;
    SortStorage<std::pair<int, BoxCollider2D*>> colliderSort;
    SortStorage<CanvasLayer> layerSort;
};

void CollectPictures(Engine& engine, Pictures& out);

}  // namespace zuno
