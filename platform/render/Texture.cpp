#include "platform/render/Texture.h"

namespace zuno {

namespace {
std::uint64_t g_nextTextureId = 1;
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(g_nextTextureId++) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect source, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), source_(source), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

}  // namespace zuno
