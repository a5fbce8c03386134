// The sock pictures of one outfit: for each sock choice, the left and the right leg drawn in
// that outfit's legs wearing those socks. A plain record stored in the dressing room's scene
// (one per outfit, in ClothManager::sockDatas), not a component.
// Depends on sprites and the field reflection.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/render/Texture.h"

namespace zuno {

struct SockSpriteData {
    std::vector<std::shared_ptr<Sprite>> lSockSprites;   // the left leg's picture for each sock choice
    std::vector<std::shared_ptr<Sprite>> rSockSprites;   // the right leg's picture for each sock choice

    const std::vector<std::shared_ptr<Sprite>>& LSock() const { return lSockSprites; }
    const std::vector<std::shared_ptr<Sprite>>& RSock() const { return rSockSprites; }

    static void Describe(Fields<SockSpriteData>& f) {
        f.Field("lSockSprites", &SockSpriteData::lSockSprites).Field("rSockSprites", &SockSpriteData::rSockSprites);
    }
};

}  // namespace zuno
