/*
 * Paints a draw list through an SDL renderer and can save such a picture as a PNG. Draw clears the
 * window, clips to the shown area and paints the items in list order; text is rasterized first and
 * then drawn as a picture. DrawPicture tries the cheapest way first: nothing for hidden items, an
 * uploaded part of a large picture, a plain rectangle copy, and triangles for what a copy cannot
 * show. Uploaded textures outlive the frame, and the end of Draw lets go of those no longer
 * needed.
 */
#include "platform/backend/desktop/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Files.h"

#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO   // files are written by WriteWholeFile, which sees a full disk
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace zuno {

namespace {
constexpr SDL_Color kBars{0x2B, 0x2D, 0x42, 0xFF};   // the outline colour frames the picture

// Clamps before scaling, so out-of-range colours cannot wrap: 0.5 gives 128, 1.7 gives 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, TextRaster* text) : renderer_(renderer), text_(text) {
    // SDL's software renderer places pictures on whole pixels: a part drawn there would land
    // a fraction of a pixel away from where the whole picture lands.
    SDL_RendererInfo info{};
    // If the query fails, parts stay off and pictures are uploaded whole.
    partsAllowed_ = SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

// Has to run while the SDL renderer still exists: destroying that frees its textures too, and
// these handles would dangle.
SdlRenderer::~SdlRenderer() {
    textures_.ReleaseAll(SDL_DestroyTexture);
    DropParts(true);
    if (white_) SDL_DestroyTexture(white_);
}

// One white pixel stands in for items without a texture: CopyRect stretches and tints it to the
// item's colour. Null if it cannot be created; the next call then tries again.
SDL_Texture* SdlRenderer::White() {
    if (!white_) {
        const std::uint32_t px = 0xFFFFFFFFu;
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (white_) {
            SDL_UpdateTexture(white_, nullptr, &px, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    return white_;
}

// Draws the part of the item between the fractions fx0..fx1 and fy0..fy1, counted from its
// bottom-left corner. False means only that the shape is skewed, which a rotated rectangle cannot
// show, and the caller must use triangles. `origin` is the texel of the whole picture at which
// `tex` begins.
bool SdlRenderer::CopyRect(const DrawItem& item, SDL_Texture* tex, float fx0, float fy0, float fx1, float fy1,
                           const Letterbox& box, SDL_Point origin) {
    // Output pixels (y down) of the source's corners: o0 bottom-left, u along x, v along y.
    const Vec2 o0 = box.ToOutput(item.corners[0]);
    const Vec2 u = box.ToOutput(item.corners[1]) - o0;
    const Vec2 v = box.ToOutput(item.corners[3]) - o0;
    const float w = std::hypot(u.x, u.y), h = std::hypot(v.x, v.y);
    if (w < 1e-3f || h < 1e-3f) return true;   // nothing to see
    // The dot product over both lengths is the cosine of the corner's angle; up to 0.001 passes as
    // a right angle, to absorb rounding.
    if (std::fabs(u.x * v.x + u.y * v.y) > 1e-3f * w * h) return false;   // skewed
    // With y down, an upright item has u = (1, 0) and v = (0, -1), whose cross product is -1; a
    // positive one means a flip.
    const bool mirrored = u.x * v.y - u.y * v.x > 0;
    // The part to draw, in output pixels.
    const Vec2 a = o0 + u * fx0 + v * fy0;
    const Vec2 c = o0 + u * fx1 + v * fy1;
    // SDL turns the rectangle about its centre, so `dst` is laid out unrotated around this point.
    const Vec2 centre = (a + c) * 0.5f;
    const float pw = w * (fx1 - fx0), ph = h * (fy1 - fy0);
    // SDL flips before it rotates, so a mirrored item takes its angle from the reversed u: u =
    // (-10, 0) gives angle 0 plus a flip, not a half turn.
    const Vec2 along = mirrored ? u * -1.0f : u;
    const double angle = std::atan2(along.y, along.x) * 180.0 / 3.14159265358979323846;
    SDL_FRect dst{centre.x - pw * 0.5f, centre.y - ph * 0.5f, pw, ph};
    SDL_Rect src{0, 0, 1, 1};
    if (item.texture) {
        const float th = static_cast<float>(item.texture->Height());
        const Rect s = item.source;
        const float sx0 = s.x + s.w * fx0, sx1 = s.x + s.w * fx1;
        // In a texture 100 high, a source at y 10 with height 20 covers rows 70 to 90.
        const float sy0 = th - (s.y + s.h * fy1), sy1 = th - (s.y + s.h * fy0);   // texture rows from the top
        src = {static_cast<int>(std::lround(sx0)) - origin.x, static_cast<int>(std::lround(sy0)) - origin.y,
               std::max(1, static_cast<int>(std::lround(sx1 - sx0))), std::max(1, static_cast<int>(std::lround(sy1 - sy0)))};
    }
    SDL_SetTextureColorMod(tex, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(tex, Byte(item.color.a));
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return true;
}

// True only when all four corners lie beyond the same edge. A turned item just outside a corner of
// the view may count as visible; that costs a draw but never hides anything.
bool SdlRenderer::OffScreen(const DrawItem& item, const Letterbox& box) {
    const Rect& s = box.shown;
    bool left = true, right = true, below = true, above = true;
    for (const Vec2& c : item.corners) {
        left = left && c.x < s.x;
        right = right && c.x > s.x + s.w;
        below = below && c.y < s.y;
        above = above && c.y > s.y + s.h;
    }
    return left || right || below || above;   // the picture is clipped to what is shown
}

SDL_Texture* SdlRenderer::TextureOf(const std::shared_ptr<Texture>& t) {
    if (!t || t->Width() <= 0 || t->Height() <= 0) return nullptr;
    return textures_.Get(t, [this](const Texture& pic) {
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             pic.Width(), pic.Height());
        if (tex) {
            SDL_UpdateTexture(tex, nullptr, pic.Pixels().data(), pic.Width() * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
        return tex;
    });
}

// Saves memory and upload time when only a small piece of a large picture shows. True means the
// item is dealt with, even if nothing showed; false sends DrawPicture on to the whole texture,
// though a skewed item may already have its part uploaded.
bool SdlRenderer::DrawPart(const DrawItem& item, const std::shared_ptr<Texture>& tex, const Letterbox& box) {
    constexpr std::int64_t kLarge = 1 << 20;   // pixels: smaller pictures are uploaded whole at once
    constexpr int kMargin = 2;                 // texels past what shows: the smooth filter reads neighbours
    const int tw = tex->Width(), th = tex->Height();
    const Rect& s = item.source;
    auto part = parts_.find(tex->Id());
    // Whole-number sources only, so that the casts to int below lose nothing.
    const bool integral = s.x == std::floor(s.x) && s.y == std::floor(s.y) && s.w == std::floor(s.w) &&
                          s.h == std::floor(s.h) && s.w > 0 && s.h > 0;
    // A picture already uploaded whole is drawn from that copy instead of getting a second one.
    if (!partsAllowed_ || item.fill != FillMethod::None || !integral || static_cast<std::int64_t>(tw) * th < kLarge ||
        textures_.Has(*tex)) {
        return false;
    }
    const Rect f = ShownPart(item, box.shown);
    if (f.w <= 0 || f.h <= 0) return true;   // none of it shows
    // The texels to draw (rows from the top): what shows and a margin, within the source;
    // the upload has a margin more, within the picture.
    const int left = static_cast<int>(s.x), right = static_cast<int>(s.x + s.w);
    const int top = th - static_cast<int>(s.y + s.h), bottom = th - static_cast<int>(s.y);
    // For a source 4000 wide at x 0 that shows from 0.25 to 0.375, x0 is 998 and x1 is 1502; the
    // upload then runs from 996 to 1504.
    const int x0 = std::max(static_cast<int>(std::floor(s.x + s.w * f.x)) - kMargin, left);
    const int x1 = std::min(static_cast<int>(std::ceil(s.x + s.w * (f.x + f.w))) + kMargin, right);
    const int y0 = std::max(static_cast<int>(std::floor(th - (s.y + s.h * (f.y + f.h)))) - kMargin, top);
    const int y1 = std::min(static_cast<int>(std::ceil(th - (s.y + s.h * f.y))) + kMargin, bottom);
    const SDL_Rect need{std::max(x0 - kMargin, 0), std::max(y0 - kMargin, 0), 0, 0};
    const int needW = std::min(x1 + kMargin, tw) - need.x, needH = std::min(y1 + kMargin, th) - need.y;
    // The limit is a quarter of the picture: of 4000 x 3000 texels, at most 3 million go up as a
    // part.
    if (x1 <= x0 || y1 <= y0 || static_cast<std::int64_t>(needW) * needH * 4 > static_cast<std::int64_t>(tw) * th)
        return false;   // a good share of it shows: the whole picture
    if (part != parts_.end()) {
        const SDL_Rect& r = part->second.texels;
        if (need.x < r.x || need.y < r.y || need.x + needW > r.x + r.w || need.y + needH > r.y + r.h) {
            SDL_DestroyTexture(part->second.handle);   // more of it shows now: the whole picture from here on
            parts_.erase(part);
            return false;
        }
    } else {
        SDL_Texture* h = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, needW, needH);
        if (!h) return false;
        // Byte offset of the first texel needed, at 4 bytes each. The pitch stays that of the full
        // picture, so SDL steps over the rest of each row.
        const std::size_t at = (static_cast<std::size_t>(need.y) * static_cast<std::size_t>(tw) + need.x) * 4u;
        SDL_UpdateTexture(h, nullptr, tex->Pixels().data() + at, tw * 4);
        SDL_SetTextureBlendMode(h, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(h, SDL_ScaleModeLinear);
        part = parts_.emplace(tex->Id(), Part{tex, h, {need.x, need.y, needW, needH}}).first;
    }
    // The drawn texels as fractions of the source (y up), drawn from the part.
    const float fx0 = (x0 - s.x) / s.w, fx1 = (x1 - s.x) / s.w;
    // Rows count down and fractions count up, so the lower row y1 gives the lower fraction.
    const float fy0 = (th - y1 - s.y) / s.h, fy1 = (th - y0 - s.y) / s.h;
    // Taken from the stored part, not from `need`: a part kept from an earlier frame may begin
    // further left or higher.
    const SDL_Point origin{part->second.texels.x, part->second.texels.y};
    return CopyRect(item, part->second.handle, fx0, fy0, fx1, fy1, box, origin);
}

void SdlRenderer::DropParts(bool all) {
    for (auto it = parts_.begin(); it != parts_.end();) {
        if (all || it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.handle);
            it = parts_.erase(it);
        } else {
            ++it;
        }
    }
}

// The order matters: hidden items leave before any upload, and DrawPart runs before TextureOf,
// which would upload the whole picture.
void SdlRenderer::DrawPicture(const DrawItem& item, const std::shared_ptr<Texture>& tex, const Letterbox& box) {
    if (item.color.a <= 0 || OffScreen(item, box)) return;   // nothing to see: no picture uploaded for it yet
    if (tex && DrawPart(item, tex, box)) return;
    SDL_Texture* sdlTex = tex ? TextureOf(tex) : White();
    if (!sdlTex) return;
    const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // Fills from the far edge: an amount of 0.25 then covers 0.75 to 1 instead of 0 to 0.25.
    const bool far = item.fillStart == 1;
    bool drawn = false;
    switch (item.fill) {
        case FillMethod::None: drawn = CopyRect(item, sdlTex, 0, 0, 1, 1, box); break;
        case FillMethod::Horizontal:
            drawn = amount <= 0 || CopyRect(item, sdlTex, far ? 1 - amount : 0, 0, far ? 1 : amount, 1, box);
            // An empty fill counts as drawn, so it does not fall through to the triangles.
            break;
        case FillMethod::Vertical:
            drawn = amount <= 0 || CopyRect(item, sdlTex, 0, far ? 1 - amount : 0, 1, far ? 1 : amount, box);
            break;
        // A full circle is a plain copy and an empty one is nothing; the amounts between need
        // triangles.
        case FillMethod::Radial: drawn = amount >= 1 ? CopyRect(item, sdlTex, 0, 0, 1, 1, box) : amount <= 0; break;
    }
    if (drawn) return;
    triangles_.clear();
    Triangulate(item, triangles_);
    if (triangles_.empty()) return;
    const SDL_Color c{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
    // A faint alpha such as 0.001 passes the first test but rounds to 0 here.
    if (c.a == 0) return;
    vertices_.resize(triangles_.size());
    for (std::size_t i = 0; i < triangles_.size(); ++i) {
        const Vec2 p = box.ToOutput(triangles_[i].position);
        vertices_[i].position = {p.x, p.y};
        vertices_[i].color = c;
        vertices_[i].tex_coord = {triangles_[i].uv.x, triangles_[i].uv.y};
    }
    // The vertices carry the colour, so the tint that an earlier CopyRect left on the texture is
    // set back to neutral.
    SDL_SetTextureColorMod(sdlTex, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTex, 255);
    SDL_RenderGeometry(renderer_, sdlTex, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

// Draws no text when the renderer was given no rasterizer.
void SdlRenderer::DrawText(const DrawItem& item, const Letterbox& box) {
    if (!text_ || item.text.empty()) return;
    // Rasterize at the output's size so that text stays sharp on dense displays.
    const int px = std::max(1, static_cast<int>(std::lround(item.fontSize * box.scale)));
    auto tex = text_->Render(item.text, px);
    if (!tex) return;
    const DrawItem quad = TextPicture(item, tex, box.scale);
    DrawPicture(quad, tex, box);
}

void SdlRenderer::Draw(const DrawList& list, const Letterbox& box) {
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Rect shown = box.ShownOutput();
    const int x0 = static_cast<int>(std::floor(shown.x)), y0 = static_cast<int>(std::floor(shown.y));
    // Rounded outwards, so partly covered edge pixels stay inside: 10.4 to 20.6 becomes 10 to 21.
    const SDL_Rect picture{x0, y0, static_cast<int>(std::ceil(shown.x + shown.w)) - x0,
                           static_cast<int>(std::ceil(shown.y + shown.h)) - y0};
    SDL_RenderSetClipRect(renderer_, &picture);
    // Black under the pictures, unless the first one hides all of it (a background): a whole
    // pass over the window less, which a software renderer feels.
    if (list.items.empty() || !HidesArea(list.items.front(), box.shown, 2 / box.scale)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &picture);
    }
    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Kind::Text) DrawText(item, box);
        else DrawPicture(item, item.texture, box);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.Sweep(SDL_DestroyTexture);
    DropParts(false);
}

bool WriteScreenshot(const DrawList& list, TextRaster* text, const std::string& file, float aspect, std::string& error) {
    const Vec2 size = Letterbox::PictureSize(aspect);
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
    if (!soft) {
        error = std::string("cannot draw the picture: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    {
        // This inner scope destroys the textures before their renderer goes; the surface is freed
        // last, as both the renderer and the encoder use its pixels.
        SdlRenderer r(soft, text);
        r.Draw(list, Letterbox::Fit(size.x, size.y));
        // SDL may hold drawing commands back; this carries them out on the surface before its
        // pixels are read.
        SDL_RenderPresent(soft);
    }
    SDL_DestroyRenderer(soft);
    // Encoded in memory, then written with every step checked: a full disk is an error.
    std::string png;
    const bool encoded = stbi_write_png_to_func(
                             [](void* context, void* data, int size) {
                                 static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                                            static_cast<std::size_t>(size));
                             },
                             &png, w, h, 4, surface->pixels, surface->pitch) != 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        error = "cannot write " + file + ": the picture could not be encoded";
        return false;
    }
    return WriteWholeFile(file, png, error);
}

}  // namespace zuno
