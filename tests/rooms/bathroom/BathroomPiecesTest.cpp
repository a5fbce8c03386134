// The bathroom's pieces built in code: the dragged tools, the cleaning spots, the pulse, the
// fade panel and the fill image. A flow that is never switched on hears the spots built here
// and only counts. Canvas pixel (x, y) is on screen at (960 + x, 540 + y).
#include <gtest/gtest.h>

#include "rooms/bathroom/Dirty.h"
#include "rooms/bathroom/DragSprite.h"
#include "rooms/bathroom/FadePanel.h"
#include "rooms/bathroom/ImageFill.h"
#include "rooms/bathroom/PersonnalHygieneManager.h"
#include "rooms/bathroom/PunchScale.h"
#include "rooms/bathroom/SoapBubble.h"
#include "rooms/bathroom/ToothBrush.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

class BathroomPiecesTest : public ScreensFixture {
protected:
    BathroomPiecesTest() {
        sound = AddAudioService();
        flow = Off("Flow")->Add<PersonnalHygieneManager>();   // never switched on: it only counts
    }

    static std::shared_ptr<Sprite> Picture() {
        auto tex = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255));
        return std::make_shared<Sprite>(tex, Rect{0, 0, 1, 1}, Vec2{0.5f, 0.5f}, 1.0f);
    }
    static Vec2 Screen(Vec2 canvas) { return {960 + canvas.x, 540 + canvas.y}; }

    // A switched-off UI picture at canvas `at`, for a component to be added before it is switched on.
    Node* Picture(const char* name, Vec2 at, Vec2 size = {200, 200}) {
        Node* n = AddImage(canvas, name, at, size);
        n->SetActive(false);
        return n;
    }
    template <class T> T* Tool(const char* name, Vec2 at) {
        Node* n = Picture(name, at);
        T* tool = n->Add<T>();
        tool->mouse = n;
        tool->ToothBrushBack = Picture();
        tool->ToothBrushimg = Picture();
        n->SetActive(true);
        return tool;
    }
    SoapBubble* Bubble(const char* name, Vec2 at, DragSprite* soap) {
        Node* n = Picture(name, at, {100, 100});
        auto* b = n->Add<SoapBubble>();
        b->personnalHygieneManager = flow;
        b->soapSFX = Clip("rub", 0.5);
        b->soap = soap;
        b->Bubble = n->Get<Image>();
        flow->Hear(*b);
        n->SetActive(true);
        return b;
    }
    Dirty* Dirt(const char* name, Vec2 at, Node* brush, float range = 0.011f) {
        Node* n = Picture(name, at, {150, 120});
        auto* d = n->Add<Dirty>();
        d->sfx = Clip("brush", 0.5);
        d->phase = 2;
        d->personnalHygieneManager = flow;
        d->dirty = n->Get<Image>();
        d->toothBrush = brush;
        d->detectRange = range;
        flow->Hear(*d);
        n->SetActive(true);
        return d;
    }
    // Moves the held pointer to and fro by 30 px around canvas `at`, one move a frame, for `seconds`.
    void Rub(Vec2 at, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) MoveTo(Screen({at.x + (i % 2 ? 30.0f : -30.0f), at.y}));
    }

    SoundManager* sound = nullptr;
    PersonnalHygieneManager* flow = nullptr;
};

TEST_F(BathroomPiecesTest, AToolFollowsTheFingerTellsWhetherItMovesAndGoesHome) {
    auto* soap = Tool<DragSprite>("Soap", {600, -300});
    Frames(1);
    const Vec3 home = soap->GetNode().Position();
    EXPECT_EQ(soap->posLocal, (Vec3{home.x, home.y, 0}));

    Press(Screen({660, -280}));   // grabbed off its middle: its middle jumps under the finger, and it counts as moving
    EXPECT_NEAR(soap->GetNode().Position().x, 6.6f, 1e-4f);
    EXPECT_NEAR(soap->GetNode().Position().y, -2.8f, 1e-4f);
    EXPECT_TRUE(soap->dragging);
    Frames(2);
    EXPECT_FALSE(soap->dragging);   // held still
    MoveTo(Screen({140, 50}));
    MoveTo(Screen({180, 50}));
    EXPECT_TRUE(soap->dragging);
    Release(Screen({180, 50}));   // let go while moving: home, still "moving"
    EXPECT_EQ(soap->GetNode().Position(), soap->posLocal);
    EXPECT_TRUE(soap->dragging);
    Frames(3);
    EXPECT_TRUE(soap->dragging);   // until its next press and a still sample
}

TEST_F(BathroomPiecesTest, ABrushShowsItsHeldPictureOnlyWhileHeldAndOnlyWhenItSwaps) {
    auto* soap = Tool<DragSprite>("Soap", {-600, -300});
    auto* brush = Tool<DragSprite>("Brush", {0, -300});
    brush->isToothBrush = true;
    auto* other = Tool<ToothBrush>("Other", {600, -300});
    Image* soapImage = soap->GetNode().Get<Image>();
    const auto soapPicture = soapImage->sprite;
    for (DragTool* tool : {static_cast<DragTool*>(brush), static_cast<DragTool*>(other)}) {
        const Vec2 at = Screen({tool->GetNode().LocalPosition().x, -300});
        Press(at);
        EXPECT_EQ(tool->GetNode().Get<Image>()->sprite, tool->ToothBrushBack);
        Release(at);
        EXPECT_EQ(tool->GetNode().Get<Image>()->sprite, tool->ToothBrushimg);
    }
    Tap(Screen({-600, -300}));
    EXPECT_EQ(soapImage->sprite, soapPicture);
    // The first drag sprite created holds the slot, also while switched off.
    EXPECT_EQ(DragSprite::instance.Get(), soap);
    soap->GetNode().SetActive(false);
    Frames(1);
    EXPECT_EQ(DragSprite::instance.Get(), soap);
}

TEST_F(BathroomPiecesTest, BubblesAreMadeByTheMovingSoapOnceEachAndReportWhenGrown) {
    auto* soap = Tool<DragSprite>("Soap", {600, -300});
    Press(Screen({600, -300}));
    MoveTo(Screen({0, 0}));
    Frames(3);
    auto* left = Bubble("Left", {-40, 0}, soap);
    auto* right = Bubble("Right", {40, 0}, soap);
    auto* far = Bubble("Far", {-400, 200}, soap);
    Frames(3);   // held still over both: nothing
    EXPECT_FALSE(left->bubbleing);
    EXPECT_TRUE(Sounds("/Audio/Sfx").empty());
    MoveTo(Screen({10, 0}));   // moving, within a world unit of both
    EXPECT_TRUE(left->bubbleing);
    EXPECT_TRUE(right->bubbleing);
    EXPECT_FALSE(far->bubbleing);
    Rub({0, 0}, 1.0);   // touched again while growing and after
    Release(Screen({0, 0}));
    EXPECT_EQ(flow->numBubbles, 2);
    EXPECT_FLOAT_EQ(left->GetNode().LocalScale().x, SoapBubble::kGrownScale);
    EXPECT_EQ(Sounds("/Audio/Sfx")[0], "play rub 1");   // one rubbing pass for the first touch
}

TEST_F(BathroomPiecesTest, DirtFadesUnderTheBrushOnItsOwnNodeWhicheverToolWasCreatedFirst) {
    auto* soap = Tool<DragSprite>("Soap", {600, -300});   // the registered drag sprite, never moved
    auto* brush = Tool<ToothBrush>("Brush", {-600, -300});
    ASSERT_EQ(DragSprite::instance.Get(), soap);
    auto* near = Dirt("Near", {0, 0}, &brush->GetNode());
    auto* blank = Dirt("Blank", {200, 0}, &brush->GetNode(), 0.0f);
    auto* faint = Dirt("Faint", {-200, 0}, &brush->GetNode());
    faint->dirty->SetAlpha(0.04f);

    Press(Screen({-600, -300}));
    Rub({0, 0}, 0.5);   // half a second over the first spot
    const float half = near->dirty->Alpha();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    Rub({0, 200}, 0.5);   // away: the alpha stays where it was
    EXPECT_FLOAT_EQ(near->dirty->Alpha(), half);
    Rub({0, 0}, 0.5);
    EXPECT_TRUE(near->cleaned);
    EXPECT_LT(near->dirty->Alpha(), Dirty::kCleanAlpha);
    EXPECT_GT(near->dirty->Alpha(), 0.0f);   // clean keeps its last, faint alpha
    Rub({200, 0}, 1.5);   // a range of 0 never cleans
    EXPECT_FALSE(blank->cleaned);
    EXPECT_FLOAT_EQ(blank->dirty->Alpha(), 1.0f);
    Rub({-200, 0}, 2.0 / 60);   // already faint: reported in the first frame of brushing
    EXPECT_TRUE(faint->cleaned);
    Release(Screen({-200, 0}));
    EXPECT_EQ(flow->cleanDirty, 2);
}

TEST_F(BathroomPiecesTest, APulseStartsOnlyWhenAskedAndStopsAfterTheBounceUnderWay) {
    Node* n = Off("Basin");
    auto* pulse = n->Add<PunchScale>();
    pulse->punchVector = {0.3f, 0.3f};
    pulse->useRandomTime = false;
    n->SetActive(true);
    auto bouncing = [&] { return n->LocalScale().x != 1.0f; };
    bool moved = false;
    for (int i = 0; i < 120; ++i, Frames(1)) moved = moved || bouncing();
    EXPECT_FALSE(moved);   // play is off: no bounce until asked

    pulse->CallAnimation();
    Frames(6);
    ASSERT_TRUE(bouncing());   // the first bounce at once (no start delay)
    pulse->OffAnimation();
    RunFor(0.5);
    EXPECT_EQ(n->LocalScale().x, 1.0f);   // that bounce finished where it began
    for (int i = 0; i < 120; ++i, Frames(1)) EXPECT_FALSE(bouncing());
}

TEST_F(BathroomPiecesTest, TheFadePanelFadesInThenHidesAndStartsAgainFromTransparent) {
    Node* image = AddImage(canvas, "Flash", {0, 0}, {1920, 1080});
    image->SetActive(false);
    image->Get<Image>()->SetAlpha(0);
    Node* n = Off("Fade");
    auto* fade = n->Add<FadePanel>();
    fade->fadeImage = image->Get<Image>();
    n->SetActive(true);
    EXPECT_EQ(FadePanel::instance.Get(), fade);

    fade->Fade();
    RunFor(0.5);
    EXPECT_TRUE(image->ActiveSelf());
    EXPECT_NEAR(image->Get<Image>()->Alpha(), 0.5f, 0.02f);
    RunFor(0.52);
    EXPECT_FALSE(image->ActiveSelf());
    RunFor(1.0);
    EXPECT_FLOAT_EQ(image->Get<Image>()->Alpha(), 0.0f);
}

TEST_F(BathroomPiecesTest, TheFillFollowsTheFingerAboveTheStartPointOnTheScreenWhereverTheCameraIs) {
    struct Case { Vec2 offset; float fill; };   // from the start point, in logical pixels
    const Case cases[] = {{{0, 110}, 0.5f}, {{0, 300}, 1.0f}, {{66, 88}, 0.5f}, {{0, -50}, 0.5f}, {{200, -1}, 0.5f}};
    for (Vec3 cam : {Vec3{0, 0, -10}, Vec3{3, 2, -10}}) {
        camera->SetLocalPosition(cam);
        Frames(1);
        Node* n = Picture("Fill", {0, 0}, {1920, 1080});
        Node* filled = AddImage(canvas, "Filled", {0, 300}, {200, 200});
        Node* start = AddImage(canvas, "Start", {0, -200}, {10, 10});
        filled->Get<Image>()->SetCatchesInput(false);
        start->Get<Image>()->SetCatchesInput(false);
        auto* fill = n->Add<ImageFill>();
        fill->img = n->Get<Image>();
        fill->imgFill = filled->Get<Image>();
        fill->downPos = start;
        n->SetActive(true);
        const Vec2 down = Screen({0, -200});   // the canvas follows the camera: the same place on screen
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "camera " << cam.x << "," << cam.y << " offset " << c.offset.x << "," << c.offset.y);
            Tap(down + c.offset);
            EXPECT_NEAR(filled->Get<Image>()->fillAmount, c.fill, 1e-3f);   // below: it keeps the last value
        }
        Destroy(*n);
        Destroy(*filled);
        Destroy(*start);
        Frames(1);
    }
}

}  // namespace
}  // namespace zuno::test
