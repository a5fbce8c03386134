// The title's catalogue within bounds: a catalogue of thousands of entries that all name one
// huge icon costs the title a few slots' worth of small pictures, and a title with more slots
// than the icons' memory budget holds fetches what fits and says so once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/title/TitleFixture.h"
#include "title/CatalogIcons.h"

namespace zuno::test {
namespace {

// n entries that all name the one icon "big.png".
std::string OneIconCatalogue(int n) {
    nlohmann::json games = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        games.push_back({{"_id", "g" + std::to_string(i)}, {"thumbnail", "big.png"}, {"urlAndroid", "https://store.test/g"}});
    return games.dump();
}

class CatalogIconsTest : public TitleFixture {
protected:
    explicit CatalogIconsTest(int slots = 4) : TitleFixture(slots) {}
    void Serve(int entries, const std::string& icon) {
        http->Answer(std::string(kBase) + "/game", FakeAnswer::Ok(OneIconCatalogue(entries)));
        http->Answer(std::string(kBase) + kIconPath + "big.png", FakeAnswer::Ok(icon));
        Start();
        RunUntil(2);   // the fake answers in the frame it is asked, and decodes in the poll
    }
};

TEST_F(CatalogIconsTest, TwoThousandEntriesOfAHugeIconFetchOnlyWhatTheSlotsShowShrunkToTheirSize) {
    Serve(2000, FakeHttpClient::Png(1024, 1024));   // the browser's largest
    EXPECT_EQ(HttpUrls().size(), 1u + slots.size());   // the catalogue and one icon per slot
    EXPECT_EQ(intro->allGames.size(), 2000u);          // every entry kept, as data
    std::size_t withIcon = 0;
    for (const Game& g : intro->allGames) withIcon += g.icon != nullptr;
    EXPECT_EQ(withIcon, slots.size());
    for (Node* slot : slots) {
        const std::shared_ptr<Sprite>& shown = slot->Child(0)->Get<Image>()->sprite;
        ASSERT_TRUE(shown);
        // Kept at twice the slot's 110 logical pixels, and as large in units as the picture sent.
        EXPECT_EQ(shown->GetTexture()->Width(), 220);
        EXPECT_EQ(shown->GetTexture()->Height(), 220);
        EXPECT_FLOAT_EQ(shown->Size().x, 102.4f);
    }
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(CatalogIconsTest, AnIconSmallerThanItsSlotIsKeptAsItCame) {
    Serve(1, FakeHttpClient::Png(64, 32));
    const std::shared_ptr<Sprite>& shown = slots[0]->Child(0)->Get<Image>()->sprite;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetTexture()->Width(), 64);
    EXPECT_EQ(shown->GetTexture()->Height(), 32);
    EXPECT_FLOAT_EQ(shown->Size().x, 6.4f);
}

class ManySlotsTest : public CatalogIconsTest {
protected:
    ManySlotsTest() : CatalogIconsTest(40) {}
};

TEST_F(ManySlotsTest, IconsPastTheMemoryBudgetAreNotFetchedWithOneLine) {
    Serve(60, FakeHttpClient::Png(300, 300));
    // Each slot may keep 220 x 220 RGBA pixels: 21 of them fit in the 4 MiB.
    const std::size_t fits = CatalogIcons::kBudgetBytes / (220 * 220 * 4);
    EXPECT_EQ(fits, 21u);
    EXPECT_EQ(HttpUrls().size(), 1u + fits);
    int lines = 0;
    for (const std::string& l : engine->log.Lines())
        lines += l == "the catalogue's icons from slot 21 on are not fetched: they would pass the 4 MiB the icons may take";
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(slots[20]->Child(0)->Get<Image>()->sprite);
    EXPECT_FALSE(slots[21]->Child(0)->Get<Image>()->sprite);   // bound, without a picture
}

}  // namespace
}  // namespace zuno::test
