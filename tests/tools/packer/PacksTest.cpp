/*
 * Checks how a content folder is split into packs and how one pack is written and read back. The
 * fixture writes a small tree to disk for each test and lists it, and MakePlan gets both the
 * folder and that list. What the planner must do therefore shows in the expected lists, which name
 * the exact files of each pack. The Pack test needs no folder and works on bytes in memory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tools/packer/Packs.h"

namespace zuno::packer {
namespace {

namespace fs = std::filesystem;

// A content folder: the title and its services, two rooms that share the curtain scene and a
// picture, a room's item asset that names a picture, and a sound that no scene names.
class PacksTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    PacksTest() : root(fs::temp_directory_path() / ("zuno-packs-" + std::to_string(::getpid()))) {
        // "no-such-asset" matches no file in the tree, so a plain text field must not make the
        // plan fail.
        Put("scenes/Title.json", R"({"name": "Title", "include": ["Services"], "nodes": [{"name": "Bg", "components":
                                    [{"type": "Image", "fields": {"sprite": "title-bg", "note": "no-such-asset"}}]}]})");
        Put("scenes/Services.json", R"({"nodes": [{"name": "Sound", "components": [{"type": "X", "fields": {"clip": "click"}}]}]})");
        Put("scenes/Curtain.json", R"({"nodes": [{"name": "C", "components": [{"type": "Image", "fields": {"sprite": "curtain"}}]}]})");
        Put("scenes/Room A.json", R"({"include": ["Curtain"], "nodes": [{"name": "R", "components": [{"type": "X", "fields":
                                      {"a": "a/desk", "b": ["shared-thing"], "c": {"item": "a/cup"}}}]}]})");
        // Although this room holds "../title-bg", the picture is expected in boot alone.
        Put("scenes/Room B.json", R"({"include": ["Curtain"], "nodes": [{"name": "R", "components": [{"type": "X", "fields":
                                      {"a": "b/desk", "b": "shared-thing", "c": "../title-bg"}}]}]})");
        // Room A names only the item; cup-picture.png reaches room-a through this file, so
        // references must be followed beyond scenes.
        Put("items/a/cup.json", R"({"sprite": "a/cup-picture"})");
        for (const char* f : {"art/title-bg.png", "art/curtain.png", "art/shared-thing.png", "art/a/desk.png", "art/a/cup-picture.png",
                              "art/b/desk.png", "sounds/click.ogg", "sounds/lost.ogg", "fonts/label.ttf"})
            Put(f, f);
        Put("art/manifest.json", "{}");
        Put("art/a/manifest.json", "{}");
        // The listing must come after the last Put, or later files would be absent from the plan.
        // generic_string gives forward slashes, as the expected lists have.
        for (auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).generic_string());
    }
    ~PacksTest() override { fs::remove_all(root); }
    // The folders come first because ofstream creates none. The temporary stream closes at the end
    // of its statement, so the text is on disk before anything reads it.
    void Put(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
    using Files = std::vector<std::string>;
    fs::path root;
    std::set<std::string> files;
};

TEST_F(PacksTest, EachFileGoesWhereEveryScenThatNamesItFindsIt) {
    Plan plan;
    std::string error;
    ASSERT_TRUE(MakePlan(root.string(), files, {"Title", "Services"}, plan, error)) << error;
    EXPECT_EQ(plan.packs["boot"], (Files{"art/manifest.json", "art/title-bg.png", "fonts/label.ttf", "scenes/Services.json",
                                         "scenes/Title.json", "sounds/click.ogg"}));
    EXPECT_EQ(plan.packs["room-a"], (Files{"art/a/cup-picture.png", "art/a/desk.png", "art/a/manifest.json",
                                           "items/a/cup.json", "scenes/Room A.json"}));
    EXPECT_EQ(plan.packs["room-b"], (Files{"art/b/desk.png", "scenes/Room B.json"}));
    // Shared by both rooms, or named by no scene: where every room finds it.
    EXPECT_EQ(plan.packs["shared"], (Files{"art/curtain.png", "art/shared-thing.png", "scenes/Curtain.json", "sounds/lost.ogg"}));
    // Boot is not listed for a room, and Title, which lies in boot itself, lists nothing.
    EXPECT_EQ(plan.scenes["Room A"], (Files{"room-a", "shared"}));
    EXPECT_EQ(plan.scenes["Title"], Files{});
    // Looking up a missing pack with [] adds it empty and fails its own comparison; this count
    // catches packs nobody expected.
    EXPECT_EQ(plan.packs.size(), 4u);
}

TEST_F(PacksTest, ABrokenSceneOrAMissingFirstSceneIsAnError) {
    Plan plan;
    std::string error;
    EXPECT_FALSE(MakePlan(root.string(), files, {"Nowhere"}, plan, error));
    EXPECT_NE(error.find("\"Nowhere\""), std::string::npos);
    // The file list stays as it was. Title does not lead to Room B, so the failure shows that
    // scenes outside the first ones are parsed too.
    Put("scenes/Room B.json", "{ not json");
    EXPECT_FALSE(MakePlan(root.string(), files, {"Title"}, plan, error));
    EXPECT_NE(error.find("Room B.json: not valid JSON"), std::string::npos);
}

TEST(Pack, ReadsBackWhatWasPackedAndRefusesADamagedOne) {
    // The explicit length 3 is needed: the data starts with a zero byte, at which a plain C string
    // would end.
    const std::vector<std::pair<std::string, std::string>> in{{"scenes/A.json", "{}"}, {"art/a.png", std::string("\0\1\2", 3)}};
    const std::string bytes = MakePack(in);
    std::vector<std::pair<std::string, std::string>> out;
    std::string error;
    ASSERT_TRUE(ReadPack(bytes, out, error)) << error;
    EXPECT_EQ(out, in);
    // One pack lacks its last byte, one stops four bytes after its ZPK1 opening, and one is
    // shorter than that opening.
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 1), std::string("ZPK1\xff\xff\xff\x7f"), std::string("PK")}) {
        out.clear();
        EXPECT_FALSE(ReadPack(damaged, out, error));
    }
    EXPECT_EQ(PackName("Main Menu"), "main-menu");
    EXPECT_NE(Fingerprint(bytes), Fingerprint(bytes + " "));
}

}  // namespace
}  // namespace zuno::packer
