// The window's renderer under a virtual display (run by xvfb-run): a large picture zoomed in
// is drawn from an upload of the part that shows, and looks as the whole picture would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/backend/desktop/SdlRenderer.h"

namespace zuno::test {
namespace {

constexpr int kW = 480, kH = 270;   // the window's pixels

class SdlRendererWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window_) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
            GTEST_SKIP() << "no renderer that draws between pixels here";
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    std::vector<std::uint32_t> Read() {
        std::vector<std::uint32_t> px(kW * kH);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), kW * 4);
        return px;
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A picture of 1024 x 1024 noisy pixels, some see-through.
std::shared_ptr<Texture> Noise() {
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgba(1024 * 1024 * 4);
    for (auto& b : rgba) b = static_cast<std::uint8_t>(random());
    return std::make_shared<Texture>(1024, 1024, std::move(rgba));
}

DrawItem Zoomed(const std::shared_ptr<Texture>& tex, Rect source, const Vec2 (&corners)[4]) {
    DrawItem it;
    it.kind = DrawItem::Kind::Image;
    it.texture = tex;
    it.source = source;
    std::copy(corners, corners + 4, it.corners);
    return it;
}

TEST_F(SdlRendererWindowTest, AZoomedInPictureDrawnFromItsShownPartLooksAsTheWholeOne) {
    auto tex = Noise();
    const Letterbox box = Letterbox::Fit(kW, kH);
    // Logical corners (bottom-left, bottom-right, top-right, top-left of the source): eight
    // times the frame, off centre; mirrored; a quarter turn; a piece of the picture.
    const Vec2 big[4] = {{-9000, -4000}, {7000, -4000}, {7000, 5000}, {-9000, 5000}};
    const Vec2 mirrored[4] = {{7000, -4000}, {-9000, -4000}, {-9000, 5000}, {7000, 5000}};
    const Vec2 turned[4] = {{5000, -6000}, {5000, 7000}, {-6000, 7000}, {-6000, -6000}};
    const struct {
        const char* what;
        DrawItem item;
    } cases[] = {
        {"upright", Zoomed(tex, {0, 0, 1024, 1024}, big)},
        {"mirrored", Zoomed(tex, {0, 0, 1024, 1024}, mirrored)},
        {"a quarter turn", Zoomed(tex, {0, 0, 1024, 1024}, turned)},
        {"a piece of the picture", Zoomed(tex, {100, 200, 700, 600}, big)},
    };
    const Vec2 whole[4] = {{0, 0}, {1920, 0}, {1920, 1080}, {0, 1080}};
    for (const auto& c : cases) {
        DrawList zoomed;
        zoomed.items.push_back(c.item);
        SdlRenderer first(renderer_, nullptr);   // the part that shows, uploaded alone
        first.Draw(zoomed, box);
        const auto fromPart = Read();
        SdlRenderer later(renderer_, nullptr);   // the whole picture shown first, then zoomed
        DrawList all;
        all.items.push_back(Zoomed(tex, c.item.source, whole));
        later.Draw(all, box);
        later.Draw(zoomed, box);
        // The same to the eye: the rasterizer may round a few pixels a step apart (a part of
        // the picture a texel off would change most of them by far more).
        const auto fromWhole = Read();
        int most = 0;
        for (std::size_t i = 0; i < fromPart.size(); ++i)
            for (int k = 0; k < 32; k += 8)
                most = std::max(most, std::abs(int((fromPart[i] >> k) & 255) - int((fromWhole[i] >> k) & 255)));
        EXPECT_LE(most, 6) << c.what;
        // Something of the picture is there (not the black under it).
        std::size_t black = 0;
        for (std::uint32_t p : fromPart) black += (p & 0xFFFFFFu) == 0;
        EXPECT_LT(black, fromPart.size() / 10) << c.what;
    }
}

}  // namespace
}  // namespace zuno::test
