// The catalogue client end to end: what is requested, what each icon slot shows and does,
// and the error lines, for one table of catalogues served two ways: by the recording HTTP
// client, and by the real catalogue server over the native client.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/native/CurlHttpClient.h"
#include "platform/ui/Button.h"
#include "tests/title/TitleFixture.h"
#include "tests/support/CatalogServerProcess.h"

namespace zuno::test {
namespace {

struct Catalogue {
    const char* name;
    int entries = 0;                  // games in the catalogue
    std::vector<int> failingIcons = {};   // entries whose icon is not served
    const char* body = nullptr;       // served instead of the catalogue of `entries` games
    bool down = false;                // nothing answers at the address
    bool failGame = false;            // the catalogue request is answered with status 500
    bool noAddress = false;           // no usable catalogue address is set
    // Expected:
    int iconRequests = 0;
    const char* slots = "ssss";       // per slot: i = its entry's icon, - = no sprite, s = the scene's picture
    int errorLines = 0;               // "Error: ..." lines
};

void PrintTo(const Catalogue& c, std::ostream* out) { *out << c.name; }

const Catalogue kCatalogues[] = {
    // Only the icons the slots can show are fetched: entry 4's is not (tests/title/CatalogIconsTest.cpp).
    {.name = "FiveEntriesFourSlots", .entries = 5, .iconRequests = 4, .slots = "iiii"},
    {.name = "TwoEntriesFourSlots", .entries = 2, .iconRequests = 2, .slots = "iiss"},
    {.name = "SecondIconFails", .entries = 3, .failingIcons = {1}, .iconRequests = 3, .slots = "i-is", .errorLines = 1},
    {.name = "EmptyArray", .body = "[]"},
    {.name = "RejectedBody", .body = "<html>Service Unavailable</html>", .errorLines = 1},
    {.name = "ServiceDown", .down = true, .errorLines = 1},
    {.name = "ErrorStatus", .failGame = true, .errorLines = 1},
    {.name = "NoAddress", .noAddress = true, .errorLines = 1},
};

class CatalogueTest : public TitleFixture, public ::testing::WithParamInterface<Catalogue> {
protected:
    // The same catalogue over the recording client.
    void ServeFake(const Catalogue& c) {
        const std::string game = std::string(kBase) + "/game";
        if (c.down) http->Answer(game, FakeAnswer::Unreachable());
        else if (c.failGame) http->Answer(game, FakeAnswer::Status(500));
        else http->Answer(game, FakeAnswer::Ok(c.body ? c.body : CatalogJson(c.entries)));
        for (int i = 0; i < c.entries; ++i)
            http->Answer(std::string(kBase) + kIconPath + IconName(i),
                         Failing(c, i) ? FakeAnswer::Status(404) : FakeAnswer::Ok(IconPng(i)));
        if (c.noAddress) config.baseAddress.clear();
    }
    // The same catalogue as files of the catalogue server; false when it did not start.
    bool ServeReal(const Catalogue& c) {
        InstallCurlHttp(*engine);
        folder.Write("catalog.json", c.body ? c.body : CatalogJson(c.entries));
        for (int i = 0; i < c.entries; ++i)
            if (!Failing(c, i)) folder.Write(IconName(i), IconPng(i));
        if (c.noAddress) config.baseAddress.clear();
        else if (c.down) config.baseAddress = "http://127.0.0.1:" + std::to_string(UnusedPort());
        else if (!server.Start(c.failGame ? std::vector<std::string>{"--dir", folder.path.string(), "--fail-game"}
                                          : std::vector<std::string>{"--dir", folder.path.string()}))
            return false;
        else config.baseAddress = server.base;
        return true;
    }
    // Runs frames until every expected request has finished, waiting for the network between
    // frames (bounded), then one frame more for the icons to be bound.
    void RunUntilFetched(const Catalogue& c) {
        const std::size_t expected = (c.noAddress ? 0 : 1) + static_cast<std::size_t>(c.iconRequests);
        HttpClient* client = engine->Service<HttpClient>();
        for (int frame = 0; frame < 3000 && HttpUrls().size() < expected; ++frame) {
            if (client->Busy()) client->AwaitNews(20);
            Frames(1);
        }
        Frames(2);
    }
    void ExpectFetched(const Catalogue& c) {
        std::vector<std::string> urls;
        if (!c.noAddress) urls.push_back(config.baseAddress + "/game");
        for (int i = 0; i < c.iconRequests; ++i) urls.push_back(config.baseAddress + kIconPath + IconName(i));
        EXPECT_EQ(HttpUrls(), urls);
        EXPECT_EQ(ErrorLines().size(), static_cast<std::size_t>(c.errorLines)) << ::testing::PrintToString(ErrorLines());
        EXPECT_EQ(intro->allGames.size(), c.body || c.down || c.failGame || c.noAddress ? 0u
                                                                                        : static_cast<std::size_t>(c.entries));

        for (std::size_t i = 0; i < slots.size(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const std::shared_ptr<Sprite>& shown = slots[i]->Child(0)->Get<Image>()->sprite;
            Button* button = slots[i]->Get<Button>();
            const std::size_t opened = opener->Opened().size();
            button->onClick.Invoke();
            switch (c.slots[i]) {
                case 'i':
                    ASSERT_TRUE(shown);
                    EXPECT_EQ(shown->GetTexture()->Width(), 10 * static_cast<int>(i + 1));   // entry i's picture
                    EXPECT_FLOAT_EQ(shown->Size().x, static_cast<float>(i + 1));           // 10 pixels per unit
                    EXPECT_FLOAT_EQ(shown->Size().y, 2.0f);
                    EXPECT_EQ(shown->Pivot(), (Vec2{0, 0}));
                    break;
                case '-': EXPECT_FALSE(shown); break;
                default: EXPECT_EQ(shown, sceneArt);
            }
            if (c.slots[i] == 's') {
                EXPECT_EQ(button->onClick.RuntimeListenerCount(), 0);
                EXPECT_EQ(opener->Opened().size(), opened);
            } else {
                EXPECT_EQ(button->onClick.RuntimeListenerCount(), 1);   // a failed icon still opens its page
                ASSERT_EQ(opener->Opened().size(), opened + 1);
                EXPECT_EQ(opener->Opened().back(), StoreUrl(static_cast<int>(i)));
                EXPECT_EQ(engine->log.Lines().back(), std::to_string(i));
            }
        }
        EXPECT_TRUE(LoadedScenes().empty());
    }
    static bool Failing(const Catalogue& c, int i) {
        return std::find(c.failingIcons.begin(), c.failingIcons.end(), i) != c.failingIcons.end();
    }

    TempDir folder;
    CatalogServerProcess server;
};

TEST_P(CatalogueTest, OverTheRecordingClient) {
    ServeFake(GetParam());
    Start();
    RunUntilFetched(GetParam());
    ExpectFetched(GetParam());
}

TEST_P(CatalogueTest, OverTheCatalogueServer) {
    ASSERT_TRUE(ServeReal(GetParam()));
    Start();
    RunUntilFetched(GetParam());
    ExpectFetched(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueTest, ::testing::ValuesIn(kCatalogues),
                         [](const ::testing::TestParamInfo<Catalogue>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zuno::test
