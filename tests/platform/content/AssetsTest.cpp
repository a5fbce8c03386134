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
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(item->name, "pencil");
}

}  // namespace
}  // namespace zuno
