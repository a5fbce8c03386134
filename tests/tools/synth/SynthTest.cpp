// The synthesizer: the game's recipes render at their levels and loop cleanly, voices are in
// tune, loops wrap their tails, faulty recipes are named, WAV files round-trip.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/synth/Master.h"
#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace zuno::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
namespace fs = std::filesystem;

Recipe Parse(const std::string& text) {
    std::string error;
    auto r = ParseRecipe(nlohmann::json::parse(text), error);
    EXPECT_TRUE(r.has_value()) << error;
    return r ? *r : Recipe{};
}

// Frequency of the strongest partial within 3% of `expected`, over `from`..`to` seconds: a
// Hann-windowed DFT searched in 0.5-Hz steps, refined by a parabola through the peak.
double MeasuredFrequency(const Audio& a, double expected, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * a.sampleRate);
    const auto count = static_cast<std::size_t>((to - from) * a.sampleRate);
    auto power = [&](double f) {
        const double w = 2 * kPi * f / a.sampleRate;
        double re = 0, im = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double v = a.samples[begin + i] * (0.5 - 0.5 * std::cos(2 * kPi * i / count));
            re += v * std::cos(w * i);
            im += v * std::sin(w * i);
        }
        return re * re + im * im;
    };
    const double step = 0.5;
    double best = expected * 0.97;
    for (double f = best; f <= expected * 1.03; f += step)
        if (power(f) > power(best)) best = f;
    const double l = std::log(power(best - step)), c = std::log(power(best)), r = std::log(power(best + step));
    return best + step * 0.5 * (l - r) / (l - 2 * c + r);
}

// Every recipe of the game (content/sounds and each room's sounds/): effects mono, at their
// peak (or at their RMS with no peak past their ceiling) and silent at both ends; music at
// its RMS, no peak past its ceiling, 8 to 16 s long, its seam an ordinary step.
TEST(SynthRecipes, EveryGameSoundRendersAtItsLevelAndMusicLoopsCleanly) {
    const char* root = std::getenv("ZUNO_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "run through ctest, or set ZUNO_SOURCE_DIR to the repository";
    std::vector<fs::path> folders{fs::path(root) / "content" / "sounds"};
    for (const auto& room : fs::directory_iterator(fs::path(root) / "rooms"))
        if (fs::is_directory(room.path() / "sounds")) folders.push_back(room.path() / "sounds");
    std::set<std::string> seen;
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = fs::relative(entry.path(), root).string();
            SCOPED_TRACE(name);
            seen.insert(entry.path().stem().string());
            std::ifstream in(entry.path());
            std::string error;
            auto recipe = ParseRecipe(nlohmann::json::parse(in), error);
            ASSERT_TRUE(recipe) << error;
            const Analysis a = Analyze(Render(*recipe));
            if (recipe->rmsDb) {
                EXPECT_NEAR(a.rmsDb, *recipe->rmsDb, 0.05);
                EXPECT_LE(a.peakDb, recipe->ceilingDb + 0.01);
            }
            if (recipe->loop) {
                ASSERT_TRUE(recipe->rmsDb) << "music is set by its RMS";
                EXPECT_GE(a.seconds, 8.0);
                EXPECT_LE(a.seconds, 16.0);
                // the step from the last sample to the first is an ordinary step of the music
                EXPECT_LE(a.seamJump, a.stepP99);
            } else {
                EXPECT_EQ(a.channels, 1);
                if (!recipe->rmsDb) {
                    EXPECT_NEAR(a.peakDb, recipe->peakDb, 0.05);
                }
                EXPECT_LE(a.seconds, 4.0);
                // starts and ends in silence: no click at either end
                EXPECT_LT(a.first, 1e-4);
                EXPECT_LT(a.last, 1e-4);
            }
        }
    for (const char* wanted : {"click", "pop", "whoosh", "laugh", "chime", "touch", "sparkle", "success",
                               "title-music", "house-music", "brush", "scrub1", "appear"})
        EXPECT_TRUE(seen.count(wanted)) << "missing recipe " << wanted;
}

TEST(SynthRender, EveryPitchedVoiceIsInTune) {
    struct Case { const char* wave; const char* note; double hz; };
    const Case cases[] = {
        {"sine", "A4", 440.0},     {"triangle", "A4", 440.0}, {"pluck", "A4", 440.0},
        {"pluck", "C3", 130.813},  {"pluck", "C6", 1046.50},  {"pluck", "E7", 2637.02}, {"sine", "E7", 2637.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wave) + " " + c.note);
        const Audio a = Render(Parse(std::string(R"({"instruments": {"v": {"wave": ")") + c.wave +
                                     R"(", "sustain": 1}}, "notes": [{"at": 0, "length": 0.6, "inst": "v", "note": ")" +
                                     c.note + R"("}]})"));
        EXPECT_NEAR(MeasuredFrequency(a, c.hz, 0.1, 0.4), c.hz, c.hz * 0.001);
    }
}

TEST(SynthRender, LoopWrapsATailPastTheEndRoundToTheStart) {
    const std::string notes = R"("instruments": {"v": {"wave": "sine", "release": 0.2}},
                                 "notes": [{"at": 0.9, "length": 0.1, "inst": "v", "freq": 300}])";
    const Audio loop = Render(Parse(R"({"kind": "music", "duration": 1, "peakDb": -3, )" + notes + "}"));
    const Audio once = Render(Parse("{" + notes + "}"));

    ASSERT_EQ(loop.Frames(), 44100u);
    double early = 0;
    for (std::size_t i = 0; i < 4410; ++i) early = std::max(early, static_cast<double>(std::fabs(loop.samples[i])));
    EXPECT_GT(early, 0.01);   // the release, wrapped round
    const Analysis a = Analyze(loop);
    EXPECT_LE(a.seamJump, a.stepP99);

    EXPECT_GT(once.Frames(), 44100u + 8000u);   // played once, the tail lengthens the sound instead
    EXPECT_LT(std::fabs(once.samples[100]), 1e-6f);
}

// A 1-s loop whose loudest moment is a hit right at its start, over a steady pad: raised to
// an RMS that its peaks cannot reach unlimited.
const char* kHitOverPad = R"({"kind": "music", "channels": 2, "duration": 1, "rmsDb": -10,
    "instruments": {"hit": {"wave": "sine", "attack": 0.001, "decay": 0.05, "sustain": 0, "release": 0.02},
                    "pad": {"wave": "sine", "attack": 0.01, "sustain": 1, "release": 0.01, "gain": 0.2}},
    "notes": [{"at": 0, "length": 0.05, "inst": "hit", "freq": 330},
              {"at": 0.99, "length": 1, "inst": "pad", "freq": 220}]})";

TEST(SynthMaster, RmsLevelIsReachedWithPeaksHeldUnderTheCeilingWithoutClicks) {
    const Recipe recipe = Parse(kHitOverPad);
    Recipe unlimited = recipe;
    unlimited.rmsDb.reset();
    unlimited.peakDb = -20;
    Mastered m;
    const Audio loud = Render(recipe, &m);
    const Audio plain = Render(unlimited);
    const Analysis a = Analyze(loud);
    EXPECT_NEAR(a.rmsDb, -10, 0.05);
    EXPECT_NEAR(m.rmsDb, -10, 0.01);
    EXPECT_LE(a.peakDb, kCeilingDb + 0.001);
    EXPECT_GT(m.reductionDb, 3);   // the hit really was turned down
    // the hit sits at the loop's start: the ramp down runs before it, at the end of the ring
    EXPECT_LE(a.seamJump, a.stepP99);

    // where the limiter rests (the pad alone, long after the hit) the sound is only scaled;
    // elsewhere it is only turned down, and no step is larger than the scaled sound's
    double rested = 0, source = 0;
    for (std::size_t i = 2 * 22050; i < 2 * 39690; ++i) {
        rested += loud.samples[i] * loud.samples[i];
        source += plain.samples[i] * plain.samples[i];
    }
    const double scale = std::sqrt(rested / source);
    double plainStep = 0, loudStep = 0;
    for (std::size_t i = 0; i < loud.samples.size(); ++i) {
        ASSERT_LE(std::fabs(loud.samples[i]), std::fabs(plain.samples[i]) * scale * 1.002) << i;
        if (i < 2) continue;
        plainStep = std::max(plainStep, std::fabs(plain.samples[i] - plain.samples[i - 2]) * scale);
        loudStep = std::max(loudStep, static_cast<double>(std::fabs(loud.samples[i] - loud.samples[i - 2])));
    }
    EXPECT_LE(loudStep, plainStep);

    // a level beyond the limiter's reach is reached only in part, and still never clips
    Recipe tooLoud = recipe;
    tooLoud.rmsDb = -3;
    const Audio capped = Render(tooLoud, &m);
    EXPECT_LT(m.rmsDb, -4);
    EXPECT_LE(m.reductionDb, kMaxReductionDb + 0.01);
    EXPECT_LE(Analyze(capped).peakDb, kCeilingDb + 0.001);
}

TEST(SynthRecipe, FaultsNameTheFieldAndWhatIsWrong) {
    const std::string inst = R"("instruments": {"v": {"wave": "sine"}})";
    struct Case { std::string json; std::string says; };
    const Case cases[] = {
        {"[]", "must be a JSON object"},
        {R"({"instruments": {"v": {"wave": "saw"}}, "notes": []})", "instruments.v.wave: \"saw\" is not a wave"},
        {"{" + inst + R"(, "notes": [{"at": 0, "inst": "v", "note": "H4"}]})", "notes[0].note: \"H4\" is not a note name"},
        {"{" + inst + R"(, "notes": [{"at": 0, "inst": "w", "note": "A4"}]})", "instrument \"w\", which is not in"},
        {"{" + inst + R"(, "tracks": [{"inst": "v", "step": 0.5, "pattern": "C5 D5:x"}]})", "token 2 \"D5:x\""},
        {"{" + inst + R"(, "tracks": [{"inst": "v", "step": 0.5, "pattern": "C5 Q5"}]})", "\"Q5\" is not a note name"},
        {"{" + inst + R"(, "kind": "music", "notes": [{"at": 0, "inst": "v", "note": "A4"}]})", "a loop needs its length"},
        {"{" + inst + R"(, "kind": "music", "duration": 1, "notes": [{"at": 2, "inst": "v", "note": "A4"}]})", "after the loop's end"},
        {"{" + inst + R"(, "channels": 3, "notes": [{"at": 0, "inst": "v", "note": "A4"}]})", "recipe.channels"},
        {"{" + inst + "}", "has no notes"},
        {R"({"instruments": {"n": {"wave": "noise"}}, "notes": [{"at": 0, "inst": "n"}]})", "needs its band's sweep"},
        {"{" + inst + R"(, "notes": [{"at": 0, "inst": "v"}]})", "needs a \"note\" or a \"freq\""},
        {"{" + inst + R"(, "peakDb": -9, "rmsDb": -7, "notes": [{"at": 0, "inst": "v", "note": "A4"}]})", "recipe.rmsDb: must lie at least 3 dB under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(ParseRecipe(nlohmann::json::parse(c.json), error).has_value());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A noise effect set by its RMS with its peaks held at its peakDb: fuller than its peak alone
// would make it, never louder at any moment, still silent at both ends.
TEST(SynthMaster, AnEffectGivenItsRmsAndPeakHoldsItsPeaksThere) {
    const char* recipe = R"({"peakDb": -6, "rmsDb": -15,
        "instruments": {"n": {"wave": "noise", "sweep": [2000, 3000], "attack": 0.03, "sustain": 0.8, "release": 0.05}},
        "notes": [{"at": 0, "length": 0.3, "inst": "n"}]})";
    Mastered m;
    const Analysis a = Analyze(Render(Parse(recipe), &m));
    EXPECT_NEAR(a.rmsDb, -15, 0.05);
    EXPECT_LE(a.peakDb, -6 + 0.01);
    EXPECT_GT(m.reductionDb, 1);   // the noise's own peaks were held down
    EXPECT_LT(a.first, 1e-4);
    EXPECT_LT(a.last, 1e-4);
}

TEST(SynthRecipe, NoteNames) {
    struct Case { const char* name; double hz; };
    for (const Case& c : {Case{"A4", 440.0}, Case{"C4", 261.626}, Case{"C#5", 554.365}, Case{"Eb3", 155.563},
                          Case{"a2", 110.0}}) {
        auto f = NoteFrequency(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_NEAR(*f, c.hz, 0.01) << c.name;
    }
    for (const char* bad : {"", "A", "H4", "C##4", "C44", "4C"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(SynthWav, WrittenFileReadsBackAndItsSeamIsMeasured) {
    // 1 s of a 441-Hz sine: a whole number of cycles, so its end meets its start; the same
    // cut 25 frames short ends three quarters through a cycle and jumps at the seam.
    Audio whole;
    whole.channels = 2;
    for (int i = 0; i < 44100; ++i) {
        const float s = static_cast<float>(0.5 * std::sin(2 * kPi * 441.0 * i / 44100.0));
        whole.samples.push_back(s);
        whole.samples.push_back(-s);
    }
    Audio cut = whole;
    cut.samples.resize(cut.samples.size() - 50);

    const std::string path = (fs::temp_directory_path() / "zuno-synth-test.wav").string();
    std::string error;
    ASSERT_TRUE(WriteWav(path, whole, error)) << error;
    Audio back;
    ASSERT_TRUE(ReadWav(path, back, error)) << error;
    std::remove(path.c_str());
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 44100);
    ASSERT_EQ(back.samples.size(), whole.samples.size());
    for (std::size_t i = 0; i < back.samples.size(); i += 997) EXPECT_NEAR(back.samples[i], whole.samples[i], 1.0 / 32767);

    const Analysis a = Analyze(back);
    EXPECT_NEAR(a.peakDb, 20 * std::log10(0.5), 0.01);
    EXPECT_NEAR(a.rmsDb, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.01);
    EXPECT_LE(a.seamJump, a.stepP99);
    const Analysis c = Analyze(cut);
    EXPECT_GT(c.seamJump, 5 * c.stepMax);

    EXPECT_FALSE(ReadWav(path, back, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace zuno::synth
