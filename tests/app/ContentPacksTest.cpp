/*
 * Plays a failed move from the title to the house, with a fetcher whose answer the test controls.
 * The fixture writes a pack list, starts music and curtain, and asks for the scene; the test then
 * lets time pass, turns waiting into failure and looks at what the player is left with.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/common/App.h"
#include "platform/audio/AudioClip.h"
#include "tests/support/ScreensFixture.h"

namespace zuno::test {
namespace {

namespace fs = std::filesystem;

class NeverArrives : public PackFetcher {
public:
    // False keeps the fetch pending for as long as the test likes; true makes the next poll fail.
    bool fail = false;
    void Start(const std::string&) override {}
    Status Poll(const std::string&, std::string& error) override {
        // Set on every poll, though it is the failed one whose text the test expects in the error
        // line.
        error = "offline";
        return fail ? Status::Failed : Status::Pending;
    }
};

// Play pressed on the title: the music fades, the navigator closes the curtain over 3 s and
// asks for the house, whose pack cannot be fetched.
class ContentPacksTest : public ScreensFixture {
protected:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    ContentPacksTest() : dir(fs::temp_directory_path() / ("zuno-content-packs-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        std::ofstream(dir / "packs.json") << R"({"scenes": {"Main Menu": ["main-menu"]}})";
        app::InstallScenePacks(*engine, fetcher, dir.string());
        sound = AddAudioService();
        sound->PlayBGMusic(std::make_shared<AudioClip>(48000, 1, std::vector<float>(4800, 0.1f)));
        curtain = AddCurtain(canvas);
        Frames(1);
        sound->FadeOutBGM(3.0f);
        navigator->GoTo("Main Menu", 3.0f);
    }
    ~ContentPacksTest() override { fs::remove_all(dir); }
    fs::path dir;
    NeverArrives fetcher;
    SoundManager* sound = nullptr;
    Transition* curtain = nullptr;
};

TEST_F(ContentPacksTest, AHouseThatCannotBeFetchedOpensTheCurtainAgainOnTheTitleWithItsMusic) {
    // Half a second past the 3 s close, so the curtain is shut and the fade's time is over.
    RunFor(3.5);
    EXPECT_TRUE(curtain->blocker->ActiveSelf());   // closed and waiting for the pack
    fetcher.fail = true;
    RunFor(1.5);
    const auto errors = Events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["text"], "cannot load scene \"Main Menu\": its content pack \"main-menu\" could not be fetched (offline)");
    EXPECT_TRUE(LoadedScenes().empty());
    EXPECT_FALSE(curtain->blocker->ActiveSelf());   // open: Play can be pressed again
    EXPECT_FLOAT_EQ(curtain->transitionImg->AnchoredPosition().x, Transition::kOffLeft);
    // The fade had 3 s to run, so full volume here means the music was brought back.
    EXPECT_FLOAT_EQ(sound->musicSource->Volume(), SoundManager::kMusicVolume);
}

}  // namespace
}  // namespace zuno::test
