#include <gtest/gtest.h>

#include "title/Game.h"

namespace zuno {
namespace {

TEST(GameTest, ReadsEveryFieldByItsKeyAndKeepsEntriesWithWrongTypes) {
    GameCollection c;
    std::string error;
    ASSERT_TRUE(ParseGameCollection(R"([
        {"_id": "g1", "title": "Garden", "subTitle": "Grow", "description": "d", "url": "u",
         "tag": ["kids", 3, true, null, {"k": 1}], "thumbnail": "icon-garden.png", "isHome": true,
         "createdAt": "2024-03-05T10:20:30.123Z", "updatedAt": "2024-03-05T12:20:30+02:00", "__v": 7,
         "urlAndroid": "https://store.example/garden", "urlIos": "https://store.example/ios/garden"},
        {"title": 12, "isHome": "yes", "__v": 4294967296, "createdAt": "yesterday", "tag": "one",
         "urlAndroid": "https://store.example/second"},
        42
    ])", c, error)) << error;
    ASSERT_EQ(c.data.size(), 3u);
    const Game& g = c.data[0];
    EXPECT_EQ(g._id, "g1");
    EXPECT_EQ(g.thumbnail, "icon-garden.png");
    EXPECT_TRUE(g.isHome);
    EXPECT_EQ(g.__v, 7);
    ASSERT_EQ(g.tag.size(), 5u);
    EXPECT_EQ(g.tag[1], 3);
    EXPECT_TRUE(g.tag[3].is_null());
    ASSERT_TRUE(g.createdAt && g.updatedAt);
    EXPECT_EQ(g.createdAt->unixMillis, 1709634030123);
    EXPECT_EQ(g.updatedAt->unixMillis, 1709634030000);   // the same moment, two hours ahead
    const Game& wrong = c.data[1];
    EXPECT_EQ(wrong.title, "");
    EXPECT_FALSE(wrong.isHome);
    EXPECT_EQ(wrong.__v, 0);
    EXPECT_FALSE(wrong.createdAt);
    EXPECT_TRUE(wrong.tag.empty());
    EXPECT_EQ(wrong.urlAndroid, "https://store.example/second");
    EXPECT_EQ(c.data[2].urlAndroid, "");   // not a record: an entry with defaults, so slots keep their order
}

TEST(GameTest, RejectsBodiesThatAreNotAJsonArray) {
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"", "the catalogue is not valid JSON"},
        {"<html>502 Bad Gateway</html>", "the catalogue is not valid JSON"},
        {"{\"games\": []}", "the catalogue is not a JSON array"},
        {"\"text\"", "the catalogue is not a JSON array"},
        {"[1, 2", "the catalogue is not valid JSON"},
        {"[{\"title\": \"A\"}], \"data\": 1", "the catalogue is not valid JSON"},
        {"[], {\"title\": \"B\"}", "the catalogue is not valid JSON"},
        // a tag nested a million levels: refused before anything walks it
        {nullptr, "the catalogue is not valid JSON: arrays and objects nest deeper than 32 levels"},
    };
    const std::string deep = "[{\"tag\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}]";
    for (const Case& c : cases) {
        GameCollection out;
        std::string error;
        const std::string body = c.body ? c.body : deep;
        EXPECT_FALSE(ParseGameCollection(body, out, error)) << body.substr(0, 40);
        EXPECT_EQ(error, c.error) << body.substr(0, 40);
    }
    GameCollection empty;
    std::string error;
    EXPECT_TRUE(ParseGameCollection("[]", empty, error));
    EXPECT_TRUE(empty.data.empty());
}

TEST(GameTest, DateTimes) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> millis;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2000-02-29", 951782400000},
        {"2021-12-31T23:59:59.9999-01:30", 1641000599999},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2023-13-01", std::nullopt},
        {"2023-01-01T25:00:00Z", std::nullopt},
        {"2023-01-01T10:00:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto d = ParseDateTime(c.text);
        ASSERT_EQ(d.has_value(), c.millis.has_value()) << c.text;
        if (d) {
            EXPECT_EQ(d->unixMillis, *c.millis) << c.text;
        }
    }
}

}  // namespace
}  // namespace zuno
