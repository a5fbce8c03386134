/*
 * Sets up textures from either of two pixel owners, a vector or a decoder's buffer, behind one
 * view, and numbers them from a shared counter.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace zuno {

namespace {
// Textures are made on decoding threads too.
std::atomic<std::uint64_t> g_nextTextureId{1};
}

// The view is taken from owned_ after the move, which relies on owned_ being declared before
// pixels_.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), owned_(std::move(rgba)), pixels_(owned_), id_(g_nextTextureId++) {}

Texture::Texture(int width, int height, std::uint8_t* rgba, void (*release)(void*), bool opaque)
    : width_(width),
      height_(height),
      taken_(rgba, release),
      pixels_(rgba, rgba ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u : 0u),
      opaque_(opaque),
      id_(g_nextTextureId++) {}

// A scale of zero or less becomes 100, so Size does not divide by zero.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect source, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), source_(source), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

}  // namespace zuno
