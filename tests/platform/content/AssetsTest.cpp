/*
 * Checks how the asset store finds, keeps and names assets. A resolver counts its calls in
 * `asked`, which tells whether a Get was served by the resolver, by an asset already kept or by
 * one prepared through a future. Lookup goes by name and type together, so one name can stand for
 * a picture and an item.
 */
#include <gtest/gtest.h>

#include "platform/content/Asset.h"

namespace zuno {
namespace {

struct Picture : Asset {};
struct Item : Asset {};

TEST(AssetsTest, AnAssetOfOneKindDoesNotHideAnotherOfTheSameName) {
    Assets assets;
    int asked = 0;
    assets.AddResolver([&](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        ++asked;
        if (type == std::type_index(typeid(Picture))) return std::make_shared<Picture>();
        if (type == std::type_index(typeid(Item))) return std::make_shared<Item>();
        return nullptr;
    });
    auto picture = assets.Get<Picture>("pencil");
    auto item = assets.Get<Item>("pencil");
    ASSERT_TRUE(picture);
    ASSERT_TRUE(item);
    EXPECT_EQ(assets.Get<Picture>("pencil"), picture);   // made once, then kept
    // One call for each type; the repeated Get for the picture added none.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(item->name, "pencil");
}

// Assets decoded on a worker thread are taken over when first asked for; one that came to
// nothing leaves the name to the resolvers.
TEST(AssetsTest, APreparedAssetIsTakenOverAndAFailedOneFallsBackToTheResolvers) {
    Assets assets;
    int asked = 0;
    assets.AddResolver([&](const std::string&, std::type_index) -> std::shared_ptr<Asset> {
        ++asked;
        return std::make_shared<Picture>();
    });
    auto made = std::make_shared<Picture>();
    assets.Prepare("sky", typeid(Picture), std::async(std::launch::async, [made]() -> std::shared_ptr<Asset> { return made; }).share());
    // A deferred task runs only when its result is waited for, and this one yields null, so the
    // Get below has to ask the resolver.
    assets.Prepare("sea", typeid(Picture), std::async(std::launch::deferred, []() -> std::shared_ptr<Asset> { return nullptr; }).share());
    EXPECT_EQ(assets.Get<Picture>("sky"), made);
    EXPECT_EQ(made->name, "sky");
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(assets.Get<Picture>("sea"));
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace zuno
