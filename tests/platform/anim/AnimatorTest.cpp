/*
 * Steps a small animation state machine frame by frame and checks the state it is in, the pose it
 * gives the nodes and the trace lines it writes. The controller is parsed from JSON, and its
 * tracks find their nodes by path below the animator's node. Parameters set by a test take effect
 * in the next frame, when a transition may use them, while Play switches within the call. A
 * separate suite feeds faulty JSON to the parser and needs no engine.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/world/WorldSprite.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

// A character with an idle loop, a walk that moves, turns and scales its arm, a laugh that
// plays once and returns, and a tap state played by key.
const char* kController = R"({
  "parameters": [ {"name": "Walk", "type": "bool"}, {"name": "Laugh", "type": "trigger"} ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "length": 1},
    {"name": "Walk", "loop": true,
     "tracks": [ {"path": "Body/Arm", "position": [[0, [0, 0]], [1, [2, 0]]], "rotation": [[0, 0], [1, 90]],
                  "scale": [[1, [3, 3]], [0, [1, 1]]], "sprite": [[0, "arm-a"], [0.5, "arm-b"]]} ]},
    {"name": "Laugh", "length": 0.5},
    {"name": "WaterTapOpen", "tracks": [ {"path": "", "sprite": [[0, "tap-open"]]} ]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "when": [ {"param": "Walk", "equals": true} ]},
    {"from": "Walk", "to": "Idle", "when": [ {"param": "Walk", "equals": false} ]},
    {"from": "Idle", "to": "Laugh", "when": [ {"trigger": "Laugh"} ]},
    {"from": "Laugh", "to": "Idle", "atEnd": true}
  ]
})";

class AnimatorTest : public EngineFixture {
protected:
    // The sprites go in before Parse, which looks up the names in the sprite keys and fails on one
    // it can't find. The Body and Arm nodes must keep these names, as the walk's track addresses
    // "Body/Arm".
    AnimatorTest() {
        InstallAnimation(*engine);
        for (const char* name : {"arm-a", "arm-b", "tap-open"})
            engine->assets.Add(name, std::make_shared<Sprite>(nullptr, Rect{0, 0, 10, 10}, Vec2{0.5f, 0.5f}, 100));
        std::string error;
        controller = AnimationController::Parse(nlohmann::json::parse(kController), engine->assets, error);
        EXPECT_TRUE(controller) << error;
        Node* root = NewScene().AddRoot("Zuno");
        root->Add<WorldSprite>();
        arm = root->AddChild("Body")->AddChild("Arm");
        arm->Add<WorldSprite>();
        anim = root->Add<Animator>();
        anim->SetController(controller);
    }
    // Drops the time, the frame number and the event name, so a test compares only what was set
    // and on which node. The expected strings must list their keys in the order dump() writes
    // them.
    std::vector<std::string> AnimLines() const {
        std::vector<std::string> out;
        for (auto& l : Events("anim")) {
            auto copy = l;
            copy.erase("t");
            copy.erase("frame");
            copy.erase("ev");
            out.push_back(copy.dump());
        }
        return out;
    }
    std::shared_ptr<Sprite> SpriteOf(Node* n) const { return n->Get<WorldSprite>()->sprite; }

    std::shared_ptr<AnimationController> controller;
    Node* arm = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ATriggerIsConsumedOnceByTheTransitionThatUsesIt) {
    const int laugh = Animator::KeyOf("Laugh");
    anim->SetTrigger(laugh);
    anim->SetTrigger(laugh);           // twice before a frame: still one laugh
    Frames(1);
    EXPECT_EQ(anim->StateName(), "Laugh");
    anim->SetTrigger(laugh);           // no transition leaves Laugh on it: it waits
    // The laugh was entered in the frame before, at time 0, so 29 frames bring it to 29/60 s, just
    // short of its 0.5 s.
    Frames(29);
    EXPECT_EQ(anim->StateName(), "Laugh");
    Frames(1);                          // 0.5 s: the laugh has ended
    EXPECT_EQ(anim->StateName(), "Idle");
    // Ending the laugh and using the waiting trigger take a frame each: the state is seen as Idle
    // in between.
    Frames(1);
    EXPECT_EQ(anim->StateName(), "Laugh");   // the waiting trigger, used now
    Frames(30);
    EXPECT_EQ(anim->StateName(), "Idle");
    Frames(60);
    EXPECT_EQ(anim->StateName(), "Idle");    // nothing left to fire
    // Three lines for two laughs: each SetTrigger call is written, also the one that found the
    // trigger already set.
    EXPECT_EQ(AnimLines(), (std::vector<std::string>(3, R"({"node":"/Zuno","trigger":"Laugh"})")));
}

TEST_F(AnimatorTest, ABoolTransitionPosesTheWalkAndReturns) {
    anim->SetBool("Walk", true);
    EXPECT_TRUE(anim->GetBool(Animator::KeyOf("Walk")));
    Frames(1);
    EXPECT_EQ(anim->StateName(), "Walk");
    EXPECT_EQ(SpriteOf(arm)->name, "arm-a");
    Frames(30);                         // half way through the walk cycle
    // At 0.5 s of the 1 s cycle, x is half of 2, the angle half of 90, and the scale 1 + (3 - 1) /
    // 2 = 2. Sprites don't blend: "arm-b" takes over at its key, 0.5.
    EXPECT_NEAR(arm->LocalPosition().x, 1.0f, 1e-4);
    EXPECT_NEAR(arm->LocalEuler().z, 45.0f, 1e-3);
    EXPECT_NEAR(arm->LocalScale().x, 2.0f, 1e-4);   // keys are sorted by time
    EXPECT_EQ(SpriteOf(arm)->name, "arm-b");
    // The walk states no length; its last keys, at 1 s, give the cycle. 60 more frames take the
    // time from 0.5 to 1.5 s, which wraps to 0.5.
    Frames(60);                         // a loop: the same pose one cycle later
    EXPECT_NEAR(arm->LocalPosition().x, 1.0f, 1e-3);

    // This transition has no "atEnd", so it leaves in mid-cycle.
    anim->SetBool("Walk", false);
    Frames(1);
    EXPECT_EQ(anim->StateName(), "Idle");
    EXPECT_EQ(AnimLines(), (std::vector<std::string>{R"({"node":"/Zuno","param":"Walk","value":true})",
                                                     R"({"node":"/Zuno","param":"Walk","value":false})"}));
}

TEST_F(AnimatorTest, PlayByKeySwitchesAtOnceAndAnUnknownKeyIsReported) {
    Frames(1);
    anim->Play(Animator::KeyOf("WaterTapOpen"));
    EXPECT_EQ(anim->StateName(), "WaterTapOpen");
    // The state changed within the call, but the sprite is written when the next frame poses the
    // nodes.
    Frames(1);
    EXPECT_EQ(SpriteOf(&anim->GetNode())->name, "tap-open");
    EXPECT_EQ(anim->StateTime(), 0.0);   // posed from the start of its clip

    // Each unknown name gives one error, leaves the state as it is and adds no trace line.
    anim->Play(Animator::KeyOf("Nope"));
    anim->SetBool("Nope", true);
    EXPECT_EQ(anim->StateName(), "WaterTapOpen");
    EXPECT_EQ(engine->log.Errors().size(), 2u);
    EXPECT_EQ(AnimLines(), (std::vector<std::string>{R"({"node":"/Zuno","state":"WaterTapOpen"})"}));
}

TEST(AnimationControllerTest, FaultsNameTheirPlace) {
    Assets assets;
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each entry has a single fault, and the reason is the part of the message that must point to
    // it. The misspelt "lenght" is intended: an unknown field is refused, not skipped.
    const std::vector<Case> cases{
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})", "transition 0: no state \"B\""},
        {R"({"states": [{"name": "A", "tracks": [{"sprite": [[0, "gone"]]}]}]})", "track 0, sprite key 0: no sprite \"gone\""},
        {R"({"states": [{"name": "A", "tracks": [{"position": [[0, [1]]]}]}]})", "expected [x, y]"},
        {R"({"parameters": [{"name": "L", "type": "trigger"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "when": [{"param": "L"}]}]})", "\"L\" is a trigger"},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "unknown field \"lenght\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state \"B\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 1: \"A\" is declared twice"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before can't match.
        std::string error;
        EXPECT_EQ(AnimationController::Parse(nlohmann::json::parse(c.json), assets, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zuno::test
