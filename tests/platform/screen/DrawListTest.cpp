/*
 * Runs a real frame over a scene and checks which draw items come out, in what order and where,
 * then checks the functions that work on a single DrawItem. The scene test goes through the
 * engine, DrawSystem and a Presenter. The geometry tests need no engine: they fill a DrawItem by
 * hand and pass it to Triangulate, PlaceText, TextPicture, HidesArea or ShownPart. Throughout, an
 * item's corners run bottom-left, bottom-right, top-right, top-left of its source, with y growing
 * upwards, so a mirrored picture shows up as swapped corners.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/screen/DrawSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace zuno::test {
namespace {

// Every byte is 255, so the picture is opaque white and a colour read from an item comes from the
// component alone. The size follows from 2 pixels per unit: 4 x 2 pixels become 2 x 1 units around
// a centred pivot.
std::shared_ptr<Sprite> TestSprite() {
    auto tex = std::make_shared<Texture>(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255));
    return std::make_shared<Sprite>(tex, Rect{0, 0, 4, 2}, Vec2{0.5f, 0.5f}, 2.0f);   // 2 x 1 world units
}

// Keeps only the number of items seen during Present, which the test later compares with the list
// held by DrawSystem.
class Counter : public Presenter {
public:
    int presented = 0;
    std::size_t items = 0;
    void Present(const DrawList& l) override {
        ++presented;
        items = l.items.size();
    }
};

class DrawListTest : public UiFixture {
protected:
    // A world sprite tagged by the red of its colour.
    WorldSprite* AddSprite(const std::string& name, Vec3 at, int order, float tag) {
        // The red channel serves as the sprite's identity: Tags reads it back from the list, so
        // one comparison checks both which items exist and their order. Each drawable in a test
        // therefore needs a tag of its own.
        Node* n = scene->AddRoot(name);
        n->SetLocalPosition(at);
        auto* s = n->Add<WorldSprite>();
        s->sprite = TestSprite();
        s->drawOrder = order;
        s->color.r = tag;
        return s;
    }
    Image* Tagged(Node* n, float tag) {
        auto* img = n->Get<Image>();
        img->color.r = tag;
        return img;
    }
    std::vector<float> Tags(const DrawList& l) {
        std::vector<float> out;
        for (auto& it : l.items) out.push_back(it.color.r);
        return out;
    }
};

// Corners are compared by index, so a right rectangle with its corners in another order fails. The
// expected list must hold at least four points.
void ExpectCorners(const DrawItem& it, std::vector<Vec2> expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(it.corners[i].x, expected[static_cast<std::size_t>(i)].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(it.corners[i].y, expected[static_cast<std::size_t>(i)].y, 1e-3f) << "corner " << i;
    }
}

TEST_F(DrawListTest, WorldSpritesByOrderThenCanvasesByOrderWithGroupAlphasMultiplied) {
    Counter presenter;
    // The presenter has to be in place before the frame runs, as the frame is what calls it.
    engine->Provide<Presenter>(&presenter);
    AddCamera();
    AddSprite("Front", {0, 0, 0}, 5, 0.3f);
    // Shares order 1 with BackLater, so the tie must be settled by the order of creation: 0.1
    // comes before 0.2.
    AddSprite("Back", {1, 0, 0}, 1, 0.1f)->flipX = true;
    AddSprite("BackLater", {0, 0, 0}, 1, 0.2f);
    // With an alpha of 0 it must leave no item at all; its tag 0.9 is missing from the expected
    // list although its order is the highest.
    AddSprite("Faded", {0, 0, 0}, 9, 0.9f)->SetAlpha(0);

    // Top is made first but has the higher order, so the image on Low (0.4) must still come before
    // everything on Top.
    Node* top = AddCanvas("Top", 3);
    Node* low = AddCanvas("Low", 0);
    Tagged(AddImage(low, "Plain", {100, 0}, {100, 50}), 0.4f);
    Node* panel = AddImage(top, "Panel", {0, 0}, {600, 600});
    Tagged(panel, 0.5f);
    panel->Add<UIGroup>()->SetAlpha(0.5f);
    Node* inner = panel->AddChild("Inner");
    // This node has no picture of its own and adds only its alpha to what lies below it.
    inner->Add<UIGroup>()->SetAlpha(0.5f);
    Node* faded = AddImage(inner, "Faded", {0, 0}, {10, 10});
    Tagged(faded, 0.6f)->SetAlpha(0.8f);
    Node* caption = AddImage(top, "Caption", {0, -200}, {300, 60});
    caption->Get<Image>()->SetAlpha(0);   // only its text shows
    auto* label = caption->Add<Label>();
    label->SetText("Hi");
    label->color.r = 0.7f;
    caption->SetLocalScale({2, 2, 1});
    // An inactive node adds no item, which leaves three sprites, three images and one text: seven
    // in all.
    AddImage(top, "Hidden", {0, 0}, {10, 10})->SetActive(false);

    Frames(1);
    const DrawList& list = engine->Service<DrawSystem>()->List();
    EXPECT_EQ(presenter.presented, 1);
    EXPECT_EQ(presenter.items, list.items.size());
    EXPECT_EQ(Tags(list), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
    ASSERT_EQ(list.items.size(), 7u);
    EXPECT_EQ(list.worldCount, 3);

    const DrawItem& back = list.items[0];   // flipped: the source's left edge is drawn on the right
    EXPECT_EQ(back.kind, DrawItem::Kind::Sprite);
    // One world unit is 100 pixels and the origin lies at (960, 540), so a sprite at x = 1 has its
    // centre at (1060, 540) and spans 960 to 1160 by 490 to 590. The flip puts the first corner at
    // 1160 instead of 960.
    ExpectCorners(back, {{1160, 490}, {960, 490}, {960, 590}, {1160, 590}});
    ExpectCorners(list.items[3], {{1010, 515}, {1110, 515}, {1110, 565}, {1010, 565}});
    // Layers number the canvases in drawing order from 0; they are not the canvas orders, which
    // are 0 and 3 here.
    EXPECT_EQ(list.items[3].layer, 0);
    EXPECT_EQ(list.items[4].layer, 1);
    EXPECT_FLOAT_EQ(list.items[4].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.items[5].color.a, 0.2f);   // 0.5 x 0.5 x 0.8
    const DrawItem& text = list.items[6];
    EXPECT_EQ(text.kind, DrawItem::Kind::Text);
    EXPECT_EQ(text.text, "Hi");
    EXPECT_FLOAT_EQ(text.fontSize, 72);             // 36 canvas pixels at scale 2
}

// Sums half the cross product of each three vertices. The absolute value makes the winding
// irrelevant, and overlapping triangles count twice, so a fill that covers a spot twice gives too
// large an area. Writing the bound as i + 2 keeps an empty list from wrapping the unsigned size.
float Area(const std::vector<DrawVertex>& v) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(DrawGeometryTest, FillsCoverTheirShareOfThePicture) {
    DrawItem base;
    base.kind = DrawItem::Kind::Image;
    base.texture = TestSprite()->GetTexture();
    base.source = {0, 0, 4, 2};
    const Vec2 square[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::copy(square, square + 4, base.corners);
    // Area and bounds are checked together: the area alone would not tell a fill from the left
    // from one from the right.
    struct Case {
        FillMethod fill;
        float amount;
        int origin;
        float area;      // share of the square
        Rect within;     // where every vertex lies
    };
    const Rect all{0, 0, 100, 100};
    // Origin 1 starts a horizontal fill at the right (x from 75 to 100 for a quarter) and a
    // vertical one at the top. Radial origins 0 to 3 start at the bottom, left, top and right. The
    // radial amounts are eighths of a turn because on a square each eighth sweeps the same area:
    // 0.125 from the bottom is the triangle (50, 50), (50, 0), (0, 0), which is 1250 of 10000. An
    // amount of 1.5 acts as 1, and without a fill method the amount is ignored.
    const Case cases[] = {
        {FillMethod::None, 0.1f, 0, 1, all},
        {FillMethod::Horizontal, 0.25f, 0, 0.25f, {0, 0, 25, 100}},
        {FillMethod::Horizontal, 0.25f, 1, 0.25f, {75, 0, 25, 100}},
        {FillMethod::Vertical, 0.3f, 1, 0.3f, {0, 70, 100, 30}},
        {FillMethod::Radial, 0.125f, 0, 0.125f, {0, 0, 50, 50}},    // clockwise from the bottom: to the left
        {FillMethod::Radial, 0.25f, 2, 0.25f, {50, 50, 50, 50}},
        {FillMethod::Radial, 0.75f, 1, 0.75f, all},
        {FillMethod::Radial, 1.5f, 3, 1, all},
        {FillMethod::Vertical, 0, 0, 0, all},
    };
    for (const Case& c : cases) {
        DrawItem it = base;
        it.fill = c.fill;
        it.fillAmount = c.amount;
        it.fillStart = c.origin;
        std::vector<DrawVertex> v;
        Triangulate(it, v);
        EXPECT_NEAR(Area(v), c.area * 10000, 1e-1f) << static_cast<int>(c.fill) << " " << c.amount;
        // The allowed rectangle is grown by 0.001 on each side, so rounding on an edge does not
        // fail the test.
        for (auto& p : v)
            EXPECT_TRUE((Rect{c.within.x - 1e-3f, c.within.y - 1e-3f, c.within.w + 2e-3f, c.within.h + 2e-3f}.Contains(p.position)))
                << static_cast<int>(c.fill) << " " << c.amount << " at " << p.position.x << "," << p.position.y;
    }
    std::vector<DrawVertex> v;
    Triangulate(base, v);
    EXPECT_EQ(v.front().uv, (Vec2{0, 1}));   // the source's bottom-left is the texture's last row
    base.kind = DrawItem::Kind::Text;
    // Emptied first, so that any vertex found afterwards must come from the text item.
    v.clear();
    Triangulate(base, v);
    EXPECT_TRUE(v.empty());
}

// The returned rectangle starts at its lower left corner. In a box of 200 x 100 at (100, 100), a
// text of 50 x 20 has 150 and 80 to spare: centred it starts at (175, 140), at the top right end
// it would start at (250, 180).
TEST(DrawGeometryTest, TextSitsInItsRectangleByAlignment) {
    DrawItem it;
    const Vec2 box[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    std::copy(box, box + 4, it.corners);
    const std::pair<TextAlign, Vec2> cases[] = {
        {TextAlign::TopLeft, {100, 180}}, {TextAlign::Center, {175, 140}}, {TextAlign::BottomRight, {250, 100}},
        {TextAlign::Right, {250, 140}},   {TextAlign::Bottom, {175, 100}},
    };
    for (auto& [align, at] : cases) {
        it.align = align;
        const Rect r = PlaceText(it, {50, 20});
        EXPECT_EQ((Vec2{r.x, r.y}), at) << static_cast<int>(align);
    }
}

TEST(DrawGeometryTest, ATextPictureMadeAtTheOutputsScaleCoversItsLogicalSize) {
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = "Play";
    label.color = {0.2f, 0.3f, 0.4f, 0.5f};
    const Vec2 box[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    std::copy(box, box + 4, label.corners);
    auto picture = std::make_shared<Texture>(100, 40, std::vector<std::uint8_t>(100 * 40 * 4, 255));
    // The picture's 100 x 40 pixels are divided by the scale to give 50 x 20 logical pixels,
    // centred in the box at (175, 140). The source rectangle stays in texture pixels, so the full
    // resolution is still sampled.
    const DrawItem quad = TextPicture(label, picture, 2);   // two output pixels per logical pixel
    EXPECT_EQ(quad.kind, DrawItem::Kind::Image);
    EXPECT_EQ(quad.texture, picture);
    EXPECT_EQ(quad.color, label.color);
    EXPECT_EQ(quad.source.w, 100);
    EXPECT_EQ(quad.source.h, 40);
    const Vec2 corners[4] = {{175, 140}, {225, 140}, {225, 160}, {175, 160}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.corners[i], corners[i]) << i;
}

TEST(DrawGeometryTest, OnlyAWholeOpaqueUprightPictureOverTheAreaHidesIt) {
    // The last argument marks the texture as opaque. The deleter has to match the new[] that made
    // the pixels.
    auto opaque = std::make_shared<Texture>(1, 1, new std::uint8_t[4]{9, 9, 9, 255},
                                            [](void* p) { delete[] static_cast<std::uint8_t*>(p); }, true);
    // Holds the same bytes as the other texture, alpha 255 included; only the mark is missing.
    // HidesArea must go by the mark.
    auto clear = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{9, 9, 9, 255});   // not known opaque
    const Rect area{0, 0, 100, 50};
    DrawItem cover;
    cover.kind = DrawItem::Kind::Image;
    cover.texture = opaque;
    // Reaches 2 past the area on every side, while the check below asks for a margin of 1.
    const Vec2 big[4] = {{-2, -2}, {102, -2}, {102, 52}, {-2, 52}};
    std::copy(big, big + 4, cover.corners);
    struct Case {
        const char* what;
        DrawItem item;
        bool hides;
    };
    std::vector<Case> cases{{"a background past the area", cover, true}};
    // Each case is a fresh copy of the covering picture with one thing changed, so a failure
    // points to that property.
    auto with = [&](const char* what, auto change, bool hides) {
        DrawItem it = cover;
        change(it);
        cases.push_back({what, it, hides});
    };
    with("mirrored", [](DrawItem& it) { std::swap(it.corners[0], it.corners[1]), std::swap(it.corners[2], it.corners[3]); }, true);
    // Moves every corner one place on: the same rectangle is covered and its sides still follow
    // the axes.
    with("a quarter turn", [](DrawItem& it) { std::rotate(it.corners, it.corners + 1, it.corners + 4); }, true);
    // 100.5 lies past the area's edge at 100 but short of 101, the edge plus the margin.
    with("short of the margin", [](DrawItem& it) { it.corners[1].x = it.corners[2].x = 100.5f; }, false);
    // The item grows and still covers the area, but its left side is no longer upright, which is
    // enough to refuse it.
    with("turned a little", [](DrawItem& it) { it.corners[0].x -= 1; }, false);
    with("faded", [](DrawItem& it) { it.color.a = 0.99f; }, false);
    with("filled in part", [](DrawItem& it) { it.fill = FillMethod::Horizontal; }, false);
    with("of a texture with alpha", [&](DrawItem& it) { it.texture = clear; }, false);
    with("a plain rectangle", [](DrawItem& it) { it.texture = nullptr; }, false);
    with("text", [](DrawItem& it) { it.kind = DrawItem::Kind::Text; }, false);
    for (const Case& c : cases) EXPECT_EQ(HidesArea(c.item, area, 1), c.hides) << c.what;
}

// The result is a fraction of the picture, not pixels. For the area from (-100, 400) to (200,
// 600), the overlap is 0 to 200 by 400 to 500, which gives x 0, y 0.8, w 0.2 and h 0.2. Mirrored,
// the leftmost 250 pixels are the last quarter of the source, so x is 0.75. With no overlap the
// part is empty; for a skewed picture the whole is reported.
TEST(DrawGeometryTest, TheShownPartOfAPictureIsWhatTheAreaCoversInItsOwnAxes) {
    // A picture over (0, 0)-(1000, 500); mirrored, its source runs from the right.
    const Vec2 upright[4] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    const Vec2 mirrored[4] = {{1000, 0}, {0, 0}, {0, 500}, {1000, 500}};
    const Vec2 skewed[4] = {{0, 0}, {1000, 0}, {1100, 500}, {100, 500}};
    struct Case {
        const char* what;
        const Vec2* corners;
        Rect area, part;
    };
    const Case cases[] = {
        {"the middle", upright, {250, 125, 500, 250}, {0.25f, 0.25f, 0.5f, 0.5f}},
        {"past its edges", upright, {-100, 400, 300, 200}, {0, 0.8f, 0.2f, 0.2f}},
        {"mirrored", mirrored, {0, 0, 250, 500}, {0.75f, 0, 0.25f, 1}},
        {"beside it", upright, {1200, 0, 100, 100}, {0, 0, 0, 0}},
        {"skewed", skewed, {250, 125, 10, 10}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        DrawItem it;
        std::copy(c.corners, c.corners + 4, it.corners);
        const Rect r = ShownPart(it, c.area);
        EXPECT_NEAR(r.x, c.part.x, 1e-5f) << c.what;
        EXPECT_NEAR(r.y, c.part.y, 1e-5f) << c.what;
        EXPECT_NEAR(r.w, c.part.w, 1e-5f) << c.what;
        EXPECT_NEAR(r.h, c.part.h, 1e-5f) << c.what;
    }
}

}  // namespace
}  // namespace zuno::test
