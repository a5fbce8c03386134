/*
 * Builds one scene from JSON text that holds the shared components, runs it in the engine and
 * checks that names, references and event bindings work from data alone. Field values are read
 * back through the registry's descriptions, the same ones that give a field its scene name. The
 * single test goes on in one running scene, so its later steps rely on the state and elapsed time
 * of the earlier ones.
 */
#include <gtest/gtest.h>

#include "core/DragableUI.h"
#include "core/ScreenTouchEffectSpawner.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "core/TutorialPointer.h"
#include "platform/content/Registry.h"
#include "platform/content/SceneLoader.h"
#include "platform/ui/Label.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

// Every shared component by the name scenes use, with its scene fields by name, and a tap
// target whose click event is bound to a scene method.
const char* kScene = R"({
  "name": "Core",
  "nodes": [
    { "name": "Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
    { "name": "Audio",
      "components": [ { "type": "SoundManager", "fields": { "musicSource": "/Audio/Music", "sfxSource": "/Audio/Sfx" } } ],
      "children": [ { "name": "Music", "components": [ { "type": "AudioSource" } ] },
                    { "name": "Sfx", "components": [ { "type": "AudioSource" } ] } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "Blocker", "active": false,
          "components": [ { "type": "UIRect", "fields": { "sizeOffset": [1920, 1080] } }, { "type": "Image" } ] },
        { "name": "Curtain",
          "components": [ { "type": "UIRect", "fields": { "sizeOffset": [1920, 1080], "anchoredPosition": [-2500, 0] } },
                         { "type": "Image", "fields": { "catchesInput": false } } ] },
        { "name": "Item",
          "components": [ { "type": "UIRect", "fields": { "anchoredPosition": [-300, 0] } }, { "type": "Image" },
                         { "type": "DragableUI",
                           "fields": { "isOverrideSize": true, "overrideSize": [200, 50], "squareDropDistance": 4 } } ] },
        { "name": "Badge",
          "components": [ { "type": "UIRect" }, { "type": "Image", "fields": { "catchesInput": false } },
                         { "type": "UIScaleAnimation",
                           "fields": { "startScale": [0, 0], "targetValue": 1, "duration": 0.5, "ease": "OutBack",
                                       "playOnStart": false } } ] },
        { "name": "Hand", "components": [ { "type": "UIRect" }, { "type": "Image" } ] },
        { "name": "Fps", "components": [ { "type": "UIRect" }, { "type": "Label" } ] } ] },
    { "name": "Transition",
      "components": [ { "type": "Transition", "fields": { "blocker": "/Canvas/Blocker", "transitionImg": "/Canvas/Curtain" } } ] },
    { "name": "Door", "position": [3, 0, 0],
      "components": [ { "type": "BoxCollider2D", "fields": { "size": [2, 2] } },
                      { "type": "Clickable",
                        "fields": { "onClick": [ { "node": "/Canvas/Badge", "component": "UIScaleAnimation",
                                                   "method": "PlayAnimation" } ] } },
                      { "type": "AutoPunchScale",
                        "fields": { "startDelay": 1, "punchVector": [0.1, 0.1], "punchDuration": 0.3, "loopDelay": 2,
                                    "useRandomTime": false, "randomTime": 0.25 } } ] },
    { "name": "Tutorial", "components": [ { "type": "TutorialPointer", "fields": { "pointer": "/Canvas/Hand" } } ] },
    { "name": "Touch",
      "components": [ { "type": "ScreenTouchEffectSpawner", "fields": { "touchParticles": ["/Touch/Burst"] } } ],
      "children": [ { "name": "Burst", "components": [ { "type": "ParticleEffect", "fields": { "playOnEnable": false } } ] } ] },
    { "name": "Stats",
      "components": [ { "type": "FpsCounter", "fields": { "refreshTime": 0.5, "fpsText": "/Canvas/Fps" } },
                      { "type": "VfxPool" } ] }
  ]
})";

class CoreSceneTest : public CoreFixture {
protected:
    // The fields of a component as the runner's dump writes them.
    static Json Dump(const Component& c) {
        Json out = Json::object();
        // Of is dereferenced unchecked, so the component's type must be registered.
        for (const FieldInfo& f : Registry::Instance().Of(c)->description->fields) out[f.name] = f.dump(&c);
        return out;
    }
};

TEST_F(CoreSceneTest, EveryComponentLoadsByNameAndRunsFromTheScene) {
    SceneLoader loader(*engine, engine->assets, "unused");
    std::string error;
    auto built = loader.Build(Json::parse(kScene), "Core.json", error);
    // Build returns nothing on failure and leaves the reason in error, which the assertion prints.
    ASSERT_TRUE(built) << error;
    // Ownership moves to the engine here, so everything below reaches the scene through the engine
    // or the components' static instances.
    engine->SetScene(std::move(built));
    // One frame runs before the log is read, so errors raised while the components start are
    // counted along with loading errors.
    Frames(1);
    EXPECT_TRUE(Errors().empty());

    ASSERT_TRUE(SoundManager::instance);
    // A reference is dumped as the path of its node, so it can be compared with the text in
    // kScene.
    EXPECT_EQ(Dump(*SoundManager::instance)["musicSource"], "/Audio/Music");
    ASSERT_TRUE(Transition::Instance);
    EXPECT_EQ(Dump(*Transition::Instance)["transitionImg"], "/Canvas/Curtain");
    ASSERT_TRUE(ScreenTouchEffectSpawner::Instance);
    EXPECT_EQ(ScreenTouchEffectSpawner::Instance->total, 1);

    const Json item = Dump(*engine->FindFirst<DragableUI>());
    EXPECT_EQ(item["squareDropDistance"], 4);
    // Item sets no sizeOffset, so this is the default UIRect size and not the [200, 50] of
    // overrideSize.
    EXPECT_EQ(item["originSize"], Json::array({100, 100}));   // taken at creation, for the override size
    // kScene sets neither rectTransform nor cam; the component fills in its own node and the
    // scene's camera.
    EXPECT_EQ(item["rectTransform"], "/Canvas/Item");
    EXPECT_EQ(item["cam"], "/Camera");
    // A reference left unset dumps as null.
    EXPECT_EQ(item["dropTarget"], nullptr);
    EXPECT_EQ(item["onDropToTargetEvent"], false);
    // kScene leaves the hand active, so it is TutorialPointer that has hidden it.
    EXPECT_FALSE(engine->FindNode("/Canvas/Hand")->ActiveSelf());

    Node* badge = engine->FindNode("/Canvas/Badge");
    Press(ScreenOf({3, 0}));                                   // the door's binding plays the badge
    // playOnStart is false, so a scale of 0 can only come from PlayAnimation, called through the
    // binding during the press itself.
    EXPECT_EQ(badge->LocalScale().x, 0.0f);
    Release(ScreenOf({3, 0}));
    // Longer than the badge's 0.5 second pop, so the overshoot of OutBack is over and the scale is
    // exactly 1. It also outlasts the counter's refreshTime of 0.5, so the label has been written
    // by then.
    RunFor(0.6);
    EXPECT_EQ(badge->LocalScale(), (Vec3{1, 1, 1}));
    // rfind from position 0 returns 0 only when the text starts with the prefix; the number after
    // it is left open.
    EXPECT_EQ(engine->FindNode("/Canvas/Fps")->Get<Label>()->Text().rfind("FPS: ", 0), 0u);

    Transition::Instance->TransitionOut({}, 1);
    RunFor(1);
    // The curtain began at -2500, off the canvas; at 0 its 1920 x 1080 picture covers it.
    EXPECT_EQ(engine->FindNode("/Canvas/Curtain")->Get<UIRect>()->AnchoredX(), 0.0f);
    // The blocker starts inactive in kScene and is still on once the curtain has closed.
    EXPECT_TRUE(engine->FindNode("/Canvas/Blocker")->ActiveSelf());
}

}  // namespace
}  // namespace zuno::test
