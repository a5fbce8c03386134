#include "kit/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Texture.h"

namespace zuno {

namespace {

constexpr float kOuterRadius = 34;            // picture pixels: the ring's outer corner
constexpr float kOutline = 6;
constexpr float kBand = 16;

struct Rgb {
    float r, g, b;
};
constexpr Rgb kOutlineColor{0x2B, 0x2D, 0x42};
constexpr Rgb kSun{0xFF, 0xD1, 0x66};
constexpr Rgb kSunLight{0xFF, 0xE9, 0xB0};    // the band's one lighter line

// Signed distance from (x, y) to a rounded square of half size h and corner radius r, centred at 0.
float RoundedSquare(float x, float y, float h, float r) {
    const float qx = std::abs(x) - (h - r), qy = std::abs(y) - (h - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Coverage of a layer from depth a to depth b (depth: pixels inside the outer edge), one pixel soft.
float Between(float depth, float a, float b) {
    const float in = std::clamp(depth - a + 0.5f, 0.0f, 1.0f);
    const float out = std::clamp(b - depth + 0.5f, 0.0f, 1.0f);
    return std::min(in, out);
}

std::shared_ptr<Texture> MakePicture() {
    const int size = 2 * FocusRing::kCorner + 1;
    const float half = size * 0.5f;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float depth = -RoundedSquare(x + 0.5f - half, y + 0.5f - half, half, kOuterRadius);
            const float outline = Between(depth, 0, kOutline) + Between(depth, kOutline + kBand, 2 * kOutline + kBand);
            const float light = Between(depth, kOutline + 3, kOutline + 6);
            const float sun = Between(depth, kOutline, kOutline + kBand) - light;
            const float a = std::clamp(outline + sun + light, 0.0f, 1.0f);
            if (a <= 0) continue;
            auto mix = [&](float Rgb::*c) { return (outline * kOutlineColor.*c + sun * kSun.*c + light * kSunLight.*c) / a; };
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = static_cast<std::uint8_t>(std::lround(mix(&Rgb::r)));
            p[1] = static_cast<std::uint8_t>(std::lround(mix(&Rgb::g)));
            p[2] = static_cast<std::uint8_t>(std::lround(mix(&Rgb::b)));
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return std::make_shared<Texture>(size, size, std::move(rgba));
}

}  // namespace

void FocusRing::Add(const Rect& marked, std::vector<DrawItem>& out) {
    if (!picture_) picture_ = MakePicture();
    const float grow = kGap + kThickness;
    // The ring's outer rectangle, in logical pixels; at least two corners across. The ring is
    // drawn with one logical pixel for each of the picture's (its band is kThickness wide).
    const float c = static_cast<float>(kCorner) * kThickness / (2 * kOutline + kBand);
    const float w = std::max(marked.w + 2 * grow, 2 * c), h = std::max(marked.h + 2 * grow, 2 * c);
    const float x0 = std::round(marked.x + marked.w * 0.5f - w * 0.5f), y0 = std::round(marked.y + marked.h * 0.5f - h * 0.5f);
    const float x1 = x0 + std::round(w), y1 = y0 + std::round(h);
    const float xs[4] = {x0, x0 + c, x1 - c, x1};
    const float ys[4] = {y0, y0 + c, y1 - c, y1};
    const float k = static_cast<float>(kCorner);
    const float us[4] = {0, k, k + 1, 2 * k + 1};   // picture pixels, from the left and the bottom
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) continue;   // the middle is empty
            DrawItem d;
            d.kind = DrawItem::Kind::Image;
            d.texture = picture_;
            d.source = {us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]};
            // A side reaches a pixel under the corners beside it, so no seam shows between them.
            const float l = xs[i] - (i == 1), r = xs[i + 1] + (i == 1);
            const float b = ys[j] - (j == 1), t = ys[j + 1] + (j == 1);
            d.corners[0] = {l, b};
            d.corners[1] = {r, b};
            d.corners[2] = {r, t};
            d.corners[3] = {l, t};
            d.color = {1, 1, 1, 1};
            out.push_back(std::move(d));
        }
}

}  // namespace zuno
