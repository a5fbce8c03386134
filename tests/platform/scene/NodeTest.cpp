/*
 * Checks what nodes and the engine remember for speed against the plain answer: world matrices
 * against ones multiplied afresh, component lookups against a repeat of themselves, and lists of
 * live components against creations and removals. The matrix test changes one tree step by step
 * and compares the nodes after each step. The other two share small classes that mix Component
 * with unrelated interfaces.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

class NodeTest : public EngineFixture {};

// The world matrix made from scratch through the chain: what a kept one must equal.
Mat4 Composed(const Node& n) {
    // A frame, when set, takes the place of the parent altogether. The recursion ends at a root,
    // whose matrix starts from the identity.
    const Node* above = n.Frame() ? n.Frame() : n.Parent();
    return (above ? Composed(*above) : Mat4{}) * n.LocalMatrix();
}

// Compares bits, so even 0.0 and -0.0 differ: a kept matrix must come from the same operations in
// the same order.
bool Same(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(NodeTest, AKeptWorldMatrixFollowsEveryChangeAboveIt) {
    Scene& scene = NewScene();
    Node* top = scene.AddRoot("Top");
    Node* mid = top->AddChild("Mid");
    Node* leaf = mid->AddChild("Leaf");
    Node* other = scene.AddRoot("Other");
    Node* camera = scene.AddRoot("Camera");
    Node* follower = other->AddChild("Follower");
    for (Node* n : {top, mid, leaf, other, camera, follower}) n->SetLocalPosition({1, 2, 3});
    follower->SetFrame(camera);

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases build on each other and cannot be reordered: "goes back under the middle" needs
    // the leaf to be a root from the case before. After the first, the leaf is at (5,0,0) +
    // (1,2,3) + (1,2,3) = (7,4,6). Detach and RemoveRoot hand over ownership while the node stays
    // the same object, so the raw pointers remain good.
    const std::vector<Case> cases{
        {"the top moves", [&] { top->SetLocalPosition({5, 0, 0}); }},
        {"the middle turns", [&] { mid->SetLocalEuler({0, 0, 30}); }},
        {"the middle scales", [&] { mid->SetLocalScale({2, 3, 1}); }},
        {"the leaf is placed in the world", [&] { leaf->SetPosition({-4, 7, 0}); }},
        {"the top is turned in the world", [&] { top->SetEuler({0, 0, 45}); }},
        {"the leaf moves to another parent", [&] { other->AddChild(leaf->Detach()); }},
        {"the leaf becomes a root", [&] { scene.AddRoot(leaf->Detach()); }},
        {"the leaf goes back under the middle", [&] { mid->AddChild(scene.RemoveRoot(leaf)); }},
        {"the followed node moves", [&] { camera->SetLocalPosition({10, 20, 0}); }},
        {"the follower's own parent moves (not what it follows)", [&] { other->SetLocalPosition({-3, 0, 0}); }},
        {"the follower follows the middle instead", [&] { follower->SetFrame(mid); }},
        {"the middle then moves", [&] { mid->SetLocalPosition({0, -6, 0}); }},
        {"the follower follows nothing", [&] { follower->SetFrame(nullptr); }},
        {"it follows the camera again, which goes", [&] {
             // Asking for the matrix makes the follower keep one that depends on the camera before
             // the camera is destroyed.
             follower->SetFrame(camera);
             (void)follower->WorldMatrix();
             // Destroys the camera. Its pointer dangles afterwards, so this case comes last and
             // the loops below leave the camera out.
             scene.RemoveRoot(camera).reset();
         }},
    };
    for (const Case& c : cases) {
        // Without this nothing would be kept, and a change that fails to reach a kept matrix would
        // go unnoticed.
        for (Node* n : {top, mid, leaf, other, follower}) (void)n->WorldMatrix();   // kept from here
        c.apply();
        for (Node* n : {top, mid, leaf, other, follower})
            EXPECT_TRUE(Same(n->WorldMatrix(), Composed(*n))) << c.change << ": " << n->Name();
    }
    EXPECT_EQ(follower->Frame(), nullptr);   // the camera that went is not followed
}

// Interfaces and bases, one of them away from the start of the object.
struct Sound {
    virtual ~Sound() = default;
    virtual int Loudness() const = 0;
};
struct Shine {
    virtual ~Shine() = default;
    virtual int Brightness() const = 0;
};
// Shine does not derive from Component and lies further into the object, so going from a
// Component* to a Shine* has to shift the address.
class Lamp : public Component, public Shine {
public:
    int Brightness() const override { return 7; }
};
class Bell : public Component, public Sound {
public:
    int Loudness() const override { return 3; }
};
// Is a Bell, and so a Sound of loudness 3, with Shine added behind it.
class ShiningBell : public Bell, public Shine {
public:
    int Brightness() const override { return 9; }
};

TEST_F(NodeTest, ComponentsAreFoundByClassBaseAndInterfaceAnsweredAlikeEveryTime) {
    Scene& scene = NewScene();
    Node* a = scene.AddRoot("A");
    Node* b = scene.AddRoot("B");
    Bell* bell = a->Add<Bell>();
    ShiningBell* both = a->Add<ShiningBell>();
    Lamp* lamp = b->Add<Lamp>();
    for (int round = 0; round < 2; ++round) {   // the first asks the language, the second the tables
        SCOPED_TRACE(round);
        // Both components on A are Bells; the one added first is returned.
        EXPECT_EQ(a->Get<Bell>(), bell);
        EXPECT_EQ(a->Get<ShiningBell>(), both);
        ASSERT_NE(a->Get<Shine>(), nullptr);
        EXPECT_EQ(a->Get<Shine>(), static_cast<Shine*>(both));
        EXPECT_EQ(a->Get<Shine>()->Brightness(), 9);
        EXPECT_EQ(b->Get<Shine>()->Brightness(), 7);
        EXPECT_EQ(a->GetAll<Sound>(), (std::vector<Sound*>{bell, both}));
        EXPECT_EQ(a->GetAll<Component>().size(), 2u);
        EXPECT_EQ(b->Get<Sound>(), nullptr);
        EXPECT_EQ(b->Get<Bell>(), nullptr);
        EXPECT_EQ(engine->FindFirst<Shine>(), static_cast<Shine*>(both));
        EXPECT_EQ(engine->FindFirst<Lamp>(), lamp);
        int loud = 0;
        a->ForEach<Sound>([&](Sound* s) { loud += s->Loudness(); });
        // 3 + 3: the ShiningBell inherits its loudness.
        EXPECT_EQ(loud, 6);
    }
}

// The engine's lists of live components by kind follow creation, switching off, destruction
// and a scene load, whether a list was first asked for before its components came or after.
TEST_F(NodeTest, LiveComponentsByKindKeepCreationOrderAsTheyComeAndGo) {
    Scene& scene = NewScene();
    const auto shines = [&] {
        std::vector<int> out;
        // Entries can be null and are skipped; KindOf turns the Component* into the Shine* it
        // contains.
        for (Component* c : engine->LiveOfKind<Shine>())
            if (c) out.push_back(KindOf<Shine>(c)->Brightness());
        return out;
    };
    Node* a = scene.AddRoot("A");
    a->Add<Lamp>();
    EXPECT_EQ(shines(), (std::vector<int>{7}));   // asked first after the lamp came
    EXPECT_EQ(engine->LiveOfKind<Sound>().size(), 0u);
    Node* b = scene.AddRoot("B");
    b->Add<ShiningBell>();
    a->Add<ShiningBell>();
    EXPECT_EQ(shines(), (std::vector<int>{7, 9, 9}));
    EXPECT_EQ(engine->LiveOfKind<Sound>().size(), 2u);   // asked before the bells came
    // B's bell was created before A's, though A is the earlier node: creation order decides. The
    // two nines above could not show that.
    EXPECT_EQ(engine->FindFirst<Bell>(), b->Get<Bell>());

    int enabled = 0;
    b->SetActive(false);   // switched off: still live, left out of the passes
    engine->ForEachEnabled<Shine>([&](Shine&) { ++enabled; });
    // A's lamp and bell; B's is off.
    EXPECT_EQ(enabled, 2);
    engine->Destroy(*a);
    Frames(1);
    // What is left is B's, which counts as live although it is switched off.
    EXPECT_EQ(shines(), (std::vector<int>{9}));
    EXPECT_EQ(engine->FindFirst<Lamp>(), nullptr);
    engine->LoadScene(std::make_unique<Scene>("Empty", engine.get()));
    Frames(1);
    EXPECT_TRUE(engine->LiveOfKind<Shine>().empty());
    EXPECT_EQ(engine->FindFirst<Bell>(), nullptr);
}

}  // namespace
}  // namespace zuno::test
