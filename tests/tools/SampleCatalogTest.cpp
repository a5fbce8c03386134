/*
 * Parses the sample catalogue below ZUNO_SOURCE_DIR and checks each record's keys, value kinds and
 * text formats, then that no id occurs twice.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/net/WebAddress.h"

namespace zuno::test {
namespace {

// The sample catalogue must read like the real service's answer: the game's reader fills
// records by these keys exactly, so a misspelt or mistyped key would leave a field empty.
TEST(SampleCatalogTest, EveryRecordHasExactlyTheKeysOfAGameWithTheirKinds) {
    const char* source = std::getenv("ZUNO_SOURCE_DIR");
    ASSERT_TRUE(source);
    std::ifstream in(std::string(source) + "/tools/catalog-server/sample/catalog.json");
    // Checked before parsing, so a missing file fails here and not as a parse exception.
    ASSERT_TRUE(in);
    const auto games = nlohmann::json::parse(in);
    ASSERT_TRUE(games.is_array());
    EXPECT_EQ(games.size(), 5u);

    // regex_match must cover the whole text: a time ending in 08:30:00Z or 08:30:00.250Z fits, one
    // ending in +01:00 does not.
    const std::regex isoTime(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{3})?Z)");
    // Lower-case letters only: icon-a.png fits, icon-1.png does not.
    const std::regex iconName(R"(icon-[a-z]+\.png)");
    std::set<std::string> ids;
    for (const auto& g : games) {
        std::set<std::string> keys;
        for (auto it = g.begin(); it != g.end(); ++it) keys.insert(it.key());
        // Comparing whole sets catches an extra key as well as a missing one.
        EXPECT_EQ(keys, (std::set<std::string>{"_id", "title", "subTitle", "description", "url", "tag", "thumbnail", "isHome",
                                               "createdAt", "updatedAt", "__v", "urlAndroid", "urlIos"}));
        for (const char* k : {"_id", "title", "subTitle", "description", "url", "thumbnail", "urlAndroid", "urlIos"})
            EXPECT_TRUE(g[k].is_string()) << k;
        EXPECT_TRUE(g["tag"].is_array());
        EXPECT_TRUE(g["isHome"].is_boolean());
        // A number written as 0.0 would fail, since the parser keeps it as floating point.
        EXPECT_TRUE(g["__v"].is_number_integer());
        for (const char* k : {"createdAt", "updatedAt"}) EXPECT_TRUE(std::regex_match(g[k].get<std::string>(), isoTime)) << k;
        EXPECT_TRUE(std::regex_match(g["thumbnail"].get<std::string>(), iconName));
        EXPECT_TRUE(IsWebAddress(g["urlAndroid"].get<std::string>()));
        EXPECT_TRUE(IsWebAddress(g["urlIos"].get<std::string>()));
        ids.insert(g["_id"].get<std::string>());
    }
    // The set drops repeats, so equal sizes mean that every id is unique.
    EXPECT_EQ(ids.size(), games.size());
}

}  // namespace
}  // namespace zuno::test
