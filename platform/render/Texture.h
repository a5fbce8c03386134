// Pictures in memory: a texture is decoded RGBA pixels (rows from the top); a sprite is a
// rectangle of a texture with a pivot and a pixels-per-unit scale. Backends upload textures
// on first use and key their copies by Texture::Id().
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/math/Math.h"

namespace zuno {

class Texture : public Asset {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    // Takes over width * height * 4 bytes that a decoder made, given back with `release`
    // (no copy of a large picture); `opaque`: every alpha is 255.
    Texture(int width, int height, std::uint8_t* rgba, void (*release)(void*), bool opaque);
    Texture(const Texture&) = delete;              // the pixels' view would point into the other
    Texture& operator=(const Texture&) = delete;
    int Width() const { return width_; }                  // pixels
    int Height() const { return height_; }                // pixels
    std::span<const std::uint8_t> Pixels() const { return pixels_; }   // width * height * 4, top row first
    bool Opaque() const { return opaque_; }               // known to hide what is under it
    std::uint64_t Id() const { return id_; }             // unique in the process

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> owned_;
    std::unique_ptr<std::uint8_t, void (*)(void*)> taken_{nullptr, nullptr};
    std::span<const std::uint8_t> pixels_;
    bool opaque_ = false;
    std::uint64_t id_;
};

class Sprite : public Asset {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect source, Vec2 pivot, float pixelsPerUnit);
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    Rect Source() const { return source_; }               // texture pixels, origin bottom-left
    Vec2 Pivot() const { return pivot_; }                 // 0..1 of the source rectangle; (0, 0) is bottom-left
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 Size() const { return {source_.w / pixelsPerUnit_, source_.h / pixelsPerUnit_}; }   // world units

private:
    std::shared_ptr<Texture> texture_;
    Rect source_;
    Vec2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace zuno
