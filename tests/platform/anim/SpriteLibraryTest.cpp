/*
 * Checks how a character's parts get their sprites from a swappable library. The fixture writes
 * JSON files to a temporary folder, and the engine loads them by name when a test asks for the
 * asset. In each frame the animator writes its keyed sprite first, then the part's resolver looks
 * up its category and label in the library on the root and replaces that sprite if it finds a
 * match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SpriteLibrary.h"
#include "platform/anim/SpriteResolver.h"
#include "platform/world/WorldSprite.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

// Content folders of a test: controllers and libraries as JSON files, sprites in memory.
class SpriteLibraryTest : public EngineFixture {
protected:
    // The process id keeps test processes that run side by side out of each other's files.
    SpriteLibraryTest() : dir(std::filesystem::temp_directory_path() / ("zuno-anim-" + std::to_string(::getpid()))) {
        InstallAnimation(*engine);
        std::filesystem::create_directories(dir);
        // Both kinds share one folder; the type asked for decides how a file is read. Files
        // written after this call are found too, which the tests rely on.
        AddAnimatorFolder(*engine, dir.string());
        AddSpriteLibraryFolder(*engine, dir.string());
        // Only the names are compared, so the sprites need no texture. They must exist before a
        // library that names them is loaded.
        for (const char* name : {"leg-red", "body-red", "leg-blue", "body-blue", "sock-dots", "leg-keyed"})
            engine->assets.Add(name, std::make_shared<Sprite>(nullptr, Rect{0, 0, 8, 8}, Vec2{0.5f, 0.5f}, 100));
        Write("red", R"({"categories": {"Leg L": {"Leg L": "leg-red"}, "Body": {"Body": "body-red"}}})");
        Write("blue", R"({"categories": {"Leg L": {"Leg L": "leg-blue"}, "Body": {"Body": "body-blue"}}})");
    }
    ~SpriteLibraryTest() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // the next line loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
    // One name serves as node name, category and label, so an animation path such as "Leg L"
    // reaches the same part as the library pair.
    Node* Part(Node* root, const char* name) {
        Node* n = root->AddChild(name);
        n->Add<WorldSprite>();
        n->Add<SpriteResolver>()->SetCategoryAndLabel(name, name);
        return n;
    }
    std::string Drawn(Node* part) const {
        auto& s = part->Get<WorldSprite>()->sprite;
        return s ? s->name : "(none)";
    }
    std::filesystem::path dir;
};

TEST_F(SpriteLibraryTest, PartsDrawTheLibraryAnOverrideChangesOnePairAndANewAssetReplacesAll) {
    // The animation keys the leg's sprite too: the library, resolved after it, wins.
    Write("legs", R"({"states": [{"name": "Idle", "loop": true,
                      "tracks": [{"path": "Leg L", "sprite": [[0, "leg-keyed"]]}]}]})");
    Node* zuno = NewScene().AddRoot("Zuno");
    auto* lib = zuno->Add<SpriteLibrary>();
    lib->SetAsset(engine->assets.Get<SpriteLibraryAsset>("red"));
    zuno->Add<Animator>()->SetController(engine->assets.Get<AnimationController>("legs"));
    Node* leg = Part(zuno, "Leg L");
    Node* body = Part(zuno, "Body");
    Frames(1);
    EXPECT_EQ(Drawn(leg), "leg-red");
    EXPECT_EQ(Drawn(body), "body-red");

    lib->AddOverride(engine->assets.Get<Sprite>("sock-dots"), "Leg L", "Leg L");
    Frames(1);
    EXPECT_EQ(Drawn(leg), "sock-dots");
    EXPECT_EQ(Drawn(body), "body-red");

    lib->SetAsset(engine->assets.Get<SpriteLibraryAsset>("blue"));
    Frames(1);
    EXPECT_EQ(Drawn(leg), "leg-blue");   // the override went with the old set
    EXPECT_EQ(Drawn(body), "body-blue");
    // No errors so far, so the single one counted below comes from the missing label.
    EXPECT_TRUE(engine->log.Errors().empty());

    // The blue set has the category "Leg L" but no label "Sock" in it.
    leg->Get<SpriteResolver>()->SetCategoryAndLabel("Leg L", "Sock");
    Frames(3);
    EXPECT_EQ(Drawn(leg), "leg-keyed");  // unresolved: the resolver leaves the animation's sprite
    EXPECT_EQ(engine->log.Errors().size(), 1u);   // written once, not every frame
}

TEST_F(SpriteLibraryTest, ABrokenFileIsReportedWithItsName) {
    // This one is valid JSON that names an unknown sprite; the next breaks off in the middle. The
    // errors follow the order of the Get calls.
    Write("torn", R"({"categories": {"Body": {"Body": "no-such-sprite"}}})");
    Write("bad", R"({"states": [)");
    EXPECT_EQ(engine->assets.Get<SpriteLibraryAsset>("torn"), nullptr);
    EXPECT_EQ(engine->assets.Get<AnimationController>("bad"), nullptr);
    ASSERT_EQ(engine->log.Errors().size(), 2u);
    EXPECT_NE(engine->log.Errors()[0].find("torn.json: category \"Body\", label \"Body\": no sprite"), std::string::npos)
        << engine->log.Errors()[0];
    EXPECT_NE(engine->log.Errors()[1].find("bad.json: not valid JSON"), std::string::npos) << engine->log.Errors()[1];
}

}  // namespace
}  // namespace zuno::test
