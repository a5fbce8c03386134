/*
 * Turns a draw list into one vertex array and one batch array, then hands both to the page's WebGL
 * code in a single call. Present opens the frame, fits the letterbox, lets AddPicture and AddText
 * append in list order, draws, and sweeps the texture cache. AddText ends in AddPicture, so labels
 * and pictures share one path. The letterbox must be set before items are added, because both
 * methods scale by it.
 */
#include "platform/backend/web/WebRenderer.h"

#include <algorithm>
#include <cmath>

extern "C" {
// WebRenderer.js
int zuno_gl_init();
int zuno_gl_begin(int* size);
int zuno_gl_upload(int handle, int width, int height, const std::uint8_t* rgba);
void zuno_gl_release(int handle);
void zuno_gl_draw(const float* vertices, int vertexCount, const int* batches, int batchCount, float x, float y, float w,
                  float h);
}

namespace zuno {

namespace {
constexpr int kSweepEveryFrames = 120;
// zuno_gl_begin's answers.
constexpr int kContextLost = 0;
constexpr int kTexturesLost = 2;
}  // namespace

WebRenderer::WebRenderer(TextRaster* text) : text_(text), ok_(zuno_gl_init() != 0) {}

WebRenderer::~WebRenderer() {
    textures_.ReleaseAll(zuno_gl_release);
}

int WebRenderer::HandleOf(const std::shared_ptr<Texture>& t) {
    if (!t) return 0;
    // A picture that cannot be uploaded is remembered as such and left out, not retried each frame.
    return textures_.Get(t, [this](const Texture& pic) {
        // Four bytes per pixel: a 10 x 20 picture needs 800, and one with fewer is refused before
        // the page could read past its end.
        const std::size_t bytes = static_cast<std::size_t>(pic.Width()) * static_cast<std::size_t>(pic.Height()) * 4;
        if (pic.Width() <= 0 || pic.Height() <= 0 || pic.Pixels().size() < bytes) return 0;
        const int handle = nextHandle_++;
        return zuno_gl_upload(handle, pic.Width(), pic.Height(), pic.Pixels().data()) ? handle : 0;
    });
}

void WebRenderer::AddPicture(const DrawItem& item, const std::shared_ptr<Texture>& texture) {
    if (item.color.a <= 0) return;
    int handle = 0;
    if (texture) {
        handle = HandleOf(texture);
        // Handle 0 draws plain white, which suits an item without a texture; one whose upload
        // failed would show as a white shape, so it is skipped.
        if (!handle) return;
    }
    triangles_.clear();
    Triangulate(item, triangles_);
    if (triangles_.empty()) return;
    const int first = static_cast<int>(vertices_.size() / kFloatsPerVertex);
    const Color c{std::clamp(item.color.r, 0.0f, 1.0f), std::clamp(item.color.g, 0.0f, 1.0f),
                  std::clamp(item.color.b, 0.0f, 1.0f), std::clamp(item.color.a, 0.0f, 1.0f)};
    for (const DrawVertex& v : triangles_) {
        const Vec2 p = box_.ToOutput(v.position);
        vertices_.insert(vertices_.end(), {p.x, p.y, v.uv.x, v.uv.y, c.r, c.g, c.b, c.a});
    }
    const int count = static_cast<int>(triangles_.size());
    const std::size_t n = batches_.size();
    // Batches are triples. If the last is {5, 0, 6} and 6 more vertices of handle 5 follow, it
    // grows to {5, 0, 12}. Only the last batch may grow, which keeps the drawing order.
    if (n >= 3 && batches_[n - 3] == handle && batches_[n - 2] + batches_[n - 1] == first) batches_[n - 1] += count;
    else batches_.insert(batches_.end(), {handle, first, count});
}

void WebRenderer::AddText(const DrawItem& item) {
    if (!text_ || !text_->Ok() || item.text.empty() || item.fontSize <= 0) return;
    // A font size of 40 at scale 1.5 is rasterized at 60 pixels; sizes that round to 0 are raised
    // to 1.
    const int px = std::max(1, static_cast<int>(std::lround(item.fontSize * box_.scale)));
    auto tex = text_->Render(item.text, px);
    if (!tex) return;
    const DrawItem quad = TextPicture(item, tex, box_.scale);
    AddPicture(quad, tex);
}

void WebRenderer::Present(const DrawList& list) {
    if (!ok_) return;
    int size[2] = {0, 0};
    const int state = zuno_gl_begin(size);
    // box_ keeps the mapping of the last drawn frame, which Box still hands out.
    if (state == kContextLost) return;
    if (state == kTexturesLost) textures_.Forget();   // the new context has none of them
    box_ = Letterbox::Fit(static_cast<float>(size[0]), static_cast<float>(size[1]));
    vertices_.clear();
    batches_.clear();
    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Kind::Text) AddText(item);
        else AddPicture(item, item.texture);
    }
    const Rect shown = box_.ShownOutput();
    zuno_gl_draw(vertices_.data(), static_cast<int>(vertices_.size() / kFloatsPerVertex), batches_.data(),
                 static_cast<int>(batches_.size() / 3), shown.x, shown.y, shown.w, shown.h);
    // Batches name textures by handle alone, so releasing waits until the draw has used them.
    textures_.Sweep(zuno_gl_release, kSweepEveryFrames);
}

}  // namespace zuno
