#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/GrownUpSettings.h"
#include "platform/audio/Audio.h"
#include "platform/backend/native/FileSettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/services/MotionPreference.h"
#include "platform/services/Vibration.h"
#include "platform/tween/Tweens.h"
#include "tests/support/CatalogServerProcess.h"

namespace zuno::test {
namespace {

// One run of the game as far as the settings go: an engine with sound, vibration and the
// settings file; the next run is a new one on the same file.
struct GameStart {
    explicit GameStart(const std::string& file, GrownUpChoices defaults = {}) {
        InstallAudio(engine);
        InstallRecordingVibration(engine);
        InstallSettingsStore(engine, std::make_unique<FileSettingsStore>(file));
        settings = &InstallGrownUpSettings(engine, defaults);
    }
    Engine engine;
    GrownUpSettings* settings = nullptr;
};

TEST(GrownUpSettings, ChoicesSurviveARestartAndNothingStoredMeansTheDefaults) {
    TempDir dir;
    const std::string file = (dir.path / "config" / "zuno" / "settings.json").string();   // no folder yet
    GrownUpChoices defaults;
    defaults.gate = true;   // as the desktop game starts
    GrownUpChoices chosen;
    {
        GameStart first(file, defaults);
        EXPECT_EQ(first.settings->Choices(), defaults);
        EXPECT_TRUE(first.engine.log.Errors().empty());
        chosen = first.settings->Choices();
        chosen.music = false;
        chosen.vibration = false;
        chosen.tapToPlace = true;
        chosen.playMinutes = 20;
        chosen.asleep = true;
        chosen.scan = GrownUpChoices::Scan::Fast;
        chosen.reducedMotion = true;
        first.settings->Change(chosen);
    }
    GameStart second(file, defaults);
    EXPECT_EQ(second.settings->Choices(), chosen);
    EXPECT_TRUE(second.engine.log.Errors().empty());
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));
}

TEST(GrownUpSettings, ABrokenFileMeansTheDefaultsAndAWrongValueItsOwnDefault) {
    struct Case {
        const char* name;
        std::string text;
        bool sounds;                 // what the run plays with
        int playMinutes;
        std::size_t errors;
        const char* error;           // a part of the first error line
    };
    const Case cases[] = {
        {"not JSON", "{\"sounds\": false,", true, 0, 1, "is not valid JSON; playing with the default settings"},
        {"empty", "", true, 0, 1, "is not valid JSON"},
        {"not an object", "[false, 20]", true, 0, 1, "is not a JSON object"},
        {"wrong values", R"({"sounds": false, "music": "loud", "playMinutes": 15})", false, 0, 2, "music is not true or false"},
        {"unknown keys", R"({"playMinutes": 30, "colour": "red"})", true, 30, 0, ""},
        {"wrong scan and motion", R"({"scan": "quick", "reducedMotion": 1, "sounds": false})", false, 0, 2, "reducedMotion is not true or false"},
        {"too large", std::string(SettingsStore::kMaxBytes + 1, ' '), true, 0, 1, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.Write("settings.json", c.text).string();
        GameStart run(file);
        EXPECT_EQ(run.settings->Choices().sounds, c.sounds);
        EXPECT_EQ(run.settings->Choices().music, true);
        EXPECT_EQ(run.settings->Choices().playMinutes, c.playMinutes);
        const auto errors = run.engine.log.Errors();
        ASSERT_EQ(errors.size(), c.errors);
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
        // The first change writes a good file over the broken one.
        GrownUpChoices next = run.settings->Choices();
        next.gate = true;
        run.settings->Change(next);
        EXPECT_EQ(GameStart(file).settings->Choices(), next);
    }
}

TEST(GrownUpSettings, ANumberPastItsTypesRangeKeepsTheDefaultWithOneLine) {
    // 4294967306 is 2^32 + 10: wrapped to an int it would read as ten minutes.
    for (const char* minutes : {"4294967306", "-4294967286", "18446744073709551626"}) {
        SCOPED_TRACE(minutes);
        TempDir dir;
        GameStart run(dir.Write("settings.json", std::string(R"({"playMinutes": )") + minutes + "}").string());
        EXPECT_EQ(run.settings->Choices().playMinutes, 0);
        ASSERT_EQ(run.engine.log.Errors().size(), 1u);
        EXPECT_NE(run.engine.log.Errors()[0].find("playMinutes is not one of"), std::string::npos)
            << run.engine.log.Errors()[0];
    }
}

TEST(GrownUpSettings, TheSaveNeverWritesThroughALinkPlantedBesideTheFile) {
    TempDir dir;
    const std::filesystem::path file = dir.path / "settings.json";
    const std::filesystem::path elsewhere = dir.Write("elsewhere.txt", "KEEP");
    // The name the save once wrote to first, planted as a link to a file of someone else's.
    std::filesystem::create_symlink(elsewhere, dir.path / "settings.json.new");
    GameStart run(file.string());
    GrownUpChoices c = run.settings->Choices();
    c.music = false;
    run.settings->Change(c);
    EXPECT_TRUE(run.engine.log.Errors().empty());
    std::ifstream kept(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "KEEP");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_FALSE(GameStart(file.string()).settings->Choices().music);
    // Nothing of the save is left beside the file but the planted link.
    std::size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) entries += e.path() != elsewhere;
    EXPECT_EQ(entries, 2u);
}

TEST(GrownUpSettings, ChoicesReachTheMixersBusesAndTheVibrationAndAFailedSaveStillHolds) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "settings.json");   // a folder where the file should be
    GameStart run((dir.path / "settings.json").string());
    EXPECT_EQ(run.engine.log.Errors().size(), 1u);   // it cannot be read
    GrownUpChoices c = run.settings->Choices();
    c.music = false;
    c.vibration = false;
    run.settings->Change(c);
    EXPECT_EQ(run.engine.log.Errors().size(), 2u);   // nor written: the change holds for the run
    EXPECT_FALSE(run.settings->Choices().music);

    auto* mixer = run.engine.Service<Mixer>();
    EXPECT_EQ(mixer->BusGain(Mixer::Bus::Music), 0.0f);
    EXPECT_EQ(mixer->BusGain(Mixer::Bus::Effects), 1.0f);
    auto* vibration = run.engine.Service<Vibration>();
    vibration->Vibrate();
    EXPECT_EQ(vibration->Count(), 0);
    c.vibration = true;
    c.sounds = false;
    run.settings->Change(c, false);
    vibration->Vibrate();
    EXPECT_EQ(vibration->Count(), 1);
    EXPECT_EQ(mixer->BusGain(Mixer::Bus::Effects), 0.0f);
}

// Motion is reduced when the grown-ups chose it or the device asks for it, from the start and
// at every change of either; the device's wish is a log line and is never saved as a choice.
TEST(GrownUpSettings, ReducedMotionIsTheGrownUpsChoiceOrTheDevicesWish) {
    Engine engine;
    Tweens::Install(engine);
    MotionPreference& device = InstallMotionPreference(engine, "the browser");
    device.reduced = true;
    GrownUpSettings& settings = InstallGrownUpSettings(engine, {});
    // As the browser's backend tells a change.
    auto set = [&](bool reduced) {
        device.reduced = reduced;
        settings.DeviceMotionChanged();
    };
    TweenSystem& tweens = *engine.Service<TweenSystem>();
    EXPECT_TRUE(tweens.ReducedMotion());
    EXPECT_FALSE(settings.Choices().reducedMotion);
    set(false);
    EXPECT_FALSE(tweens.ReducedMotion());
    GrownUpChoices c = settings.Choices();
    c.reducedMotion = true;
    settings.Change(c, false);
    EXPECT_TRUE(tweens.ReducedMotion());
    set(true);
    set(false);
    EXPECT_TRUE(tweens.ReducedMotion());   // the grown-ups' choice holds
    c.reducedMotion = false;
    settings.Change(c, false);
    EXPECT_FALSE(tweens.ReducedMotion());
    EXPECT_EQ(engine.log.Lines(), (std::vector<std::string>{
                                      "reduced motion: the browser asks for it", "reduced motion: the browser no longer asks for it",
                                      "reduced motion: the browser asks for it", "reduced motion: the browser no longer asks for it"}));
}

}  // namespace
}  // namespace zuno::test
