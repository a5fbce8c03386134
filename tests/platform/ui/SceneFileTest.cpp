/*
 * Builds a small menu from JSON, makes it the live scene and follows it from layout to clicks. The
 * component type is registered first, the loader then turns the text into nodes, and the test
 * checks the button's place in the world and on screen before tapping it. One button serves two
 * kinds of listener, the binding written in the file and one added by code, and removing the
 * second must leave the first.
 */
#include <gtest/gtest.h>

#include "platform/content/Registry.h"
#include "platform/content/SceneLoader.h"
#include "platform/screen/HitTest.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiFixture.h"

namespace zuno::test {
namespace {

class TapCounter : public Component {
public:
    int count = 0;
    void Count() { ++count; }
    // The names given here are what the file's onClick entry is matched against, so renaming
    // "Count" would break the binding in kMenu.
    static void Describe(Fields<TapCounter>& f) { f.State("count", &TapCounter::count).Method("Count", &TapCounter::Count); }
};

// A Play button in the bottom-right corner with an icon, and a camera off the origin that
// comes after the canvas.
const char* kMenu = R"({
  "name": "Menu",
  "nodes": [
    {"name": "Counter", "components": [{"type": "TapCounter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortOrder": 1}}],
     "children": [
       {"name": "Play",
        "components": [
          {"type": "UIRect", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                        "anchoredPosition": [-20, 30], "sizeOffset": [300, 150]}},
          {"type": "Image", "fields": {"color": "#FFD166"}},
          {"type": "Button", "fields": {"onClick": [{"node": "/Counter", "component": "TapCounter", "method": "Count"}]}}],
        "children": [
          {"name": "Icon", "components": [
            {"type": "UIRect", "fields": {"anchoredPosition": [0, 0], "sizeOffset": [80, 80]}},
            {"type": "Image", "fields": {"fillMethod": "Radial", "fillAmount": 0.5}}]}]}]},
    {"name": "Main Camera", "position": [2, 1, -10], "components": [{"type": "Camera"}]}]
})";

using SceneFileTest = UiFixture;

TEST_F(SceneFileTest, ASceneLaysOutItsUiAndItsButtonClicksForSceneAndRunTimeListeners) {
    // Must come before Build, since the file refers to the type by this name.
    Registry::Instance().Register<TapCounter>("TapCounter");
    SceneLoader loader(*engine, engine->assets, ".");
    std::string error;
    auto built = loader.Build(Json::parse(kMenu), "Menu.json", error);
    ASSERT_TRUE(built) << error;
    engine->SetScene(std::move(built));
    Node* play = engine->FindNode("/Canvas/Play");
    Node* icon = engine->FindNode("/Canvas/Play/Icon");
    ASSERT_TRUE(play && icon);
    // In front of the camera as soon as the scene is live: pivot 20 px left, 30 px up of the corner.
    const Vec3 pivot = play->Position();
    // At 100 px per unit a 1920 x 1080 view reaches 9.6 by 5.4 units from the camera at (2, 1), so
    // the corner is (11.6, -4.4) and the pivot (11.4, -4.1).
    EXPECT_NEAR(pivot.x, 2 + 9.6f - 0.2f, 1e-4f);
    EXPECT_NEAR(pivot.y, 1 - 5.4f + 0.3f, 1e-4f);
    EXPECT_NEAR(pivot.z, kCanvasPlaneZ, 1e-4f);
    Frames(1);
    auto* rect = play->Get<UIRect>();
    EXPECT_EQ(rect->AnchoredPosition(), (Vec2{-20, 30}));
    const FieldInfo* field = Registry::Instance().Find("UIRect")->description->FindField("anchoredPosition");
    EXPECT_EQ(field->dump(rect), Json::array({-20.0f, 30.0f}));
    Vec2 centre;
    bool visible = false;
    ASSERT_TRUE(LocateOnScreen(*engine, *play, centre, visible));
    EXPECT_TRUE(visible);
    // The button spans x 1600 to 1900 and y 30 to 180, measured from the bottom left, so its
    // centre is (1750, 105).
    EXPECT_NEAR(centre.x, 1750, 1e-3f);
    EXPECT_NEAR(centre.y, 105, 1e-3f);
    EXPECT_EQ(HitTest(*engine, centre), icon);
    // Near the button's lower left corner, outside the 80 px icon, so the button itself is hit and
    // not its child.
    EXPECT_EQ(HitTest(*engine, {1610, 40}), play);

    auto* counter = engine->FindNode("/Counter")->Get<TapCounter>();
    auto& onClick = play->Get<Button>()->onClick;
    int runtime = 0;
    // The icon is the topmost hit here and has no Button of its own, so the count rises only if
    // the click passes up to its parent.
    Tap(centre);
    EXPECT_EQ(counter->count, 1);
    onClick.AddListener([&] { ++runtime; });
    Tap(centre);
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(runtime, 1);
    onClick.RemoveRuntimeListeners();
    Tap(centre);
    EXPECT_EQ(counter->count, 3);   // the scene's binding stays
    EXPECT_EQ(runtime, 1);
}

}  // namespace
}  // namespace zuno::test
