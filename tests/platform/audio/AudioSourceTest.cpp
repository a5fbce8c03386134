/*
 * Drives audio sources through a running engine and checks what they play, report and record. The
 * tests put a source on a named node, give it clips of constant level and advance time with
 * Frames(); one step is 1/60 s, which at 48000 Hz makes 800 mixed frames. Results are read from
 * the recorded samples, from IsPlaying() or from the engine's trace. The fixture starts a
 * recording before the test body runs, because Level() looks at the end of what was recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Wav.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

// A clip holding one constant value, so that mixed levels read off directly.
std::shared_ptr<AudioClip> Constant(const char* name, float value, double seconds, int rate = 48000) {
    auto c = std::make_shared<AudioClip>(rate, 1, std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
    c->name = name;
    return c;
}

class AudioSourceTest : public EngineFixture {
protected:
    AudioSourceTest() : audio(InstallAudio(*engine)) {
        RegisterAudioTypes();
        audio.StartRecording("");
        NewScene();
    }
    // Adds a new source on every call but reuses a root node of that name, so two calls with one
    // name give the node two sources.
    AudioSource& Source(const char* node) {
        Node* n = engine->CurrentScene()->FindRoot(node);
        if (!n) n = engine->CurrentScene()->AddRoot(node);
        return *n->Add<AudioSource>();
    }
    // The left channel of the last mixed frame.
    float Level() const { return audio.Recorded().empty() ? 0.0f : audio.Recorded()[audio.Recorded().size() - 2]; }
    AudioSystem& audio;
};

TEST_F(AudioSourceTest, AClipEndsOnTheClockAndClearingTheLoopLetsTheCurrentPassFinish) {
    AudioSource& s = Source("Music");
    s.SetClip(Constant("tune", 0.1f, 1.0));
    s.Play();
    Frames(59);
    EXPECT_TRUE(s.IsPlaying());   // 59/60 s of a 1-s clip
    Frames(1);
    EXPECT_FALSE(s.IsPlaying());

    s.SetLoop(true);
    s.Play();
    // 90 steps are 1.5 s, so 30 remain of the pass when the loop is cleared: after 29 it still
    // plays, and one more ends it.
    Frames(90);                   // half way through the second pass
    EXPECT_TRUE(s.IsPlaying());
    s.SetLoop(false);
    Frames(29);
    EXPECT_TRUE(s.IsPlaying());
    Frames(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_NEAR(Level(), 0.1f, 1e-6);   // the pass played to its last frame
    Frames(1);
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsScaleAboveTheSourceVolumeAndFollowIt) {
    AudioSource& s = Source("Sfx");
    s.SetVolume(0.25f);
    auto pop = Constant("pop", 0.4f, 1.0, 24000);   // resampled to the mixer's rate
    s.PlayOnce(pop, 2.0f);
    Frames(2);
    EXPECT_NEAR(Level(), 0.2f, 1e-5);                 // 0.4 * 0.25 * 2: louder than the source's 0.1
    EXPECT_FALSE(s.IsPlaying());                       // one-shots do not count

    s.SetClip(Constant("hum", 0.4f, 1.0));
    s.Play();
    Frames(1);
    EXPECT_NEAR(Level(), 0.3f, 1e-5);                 // 0.2 + 0.1
    // Both sounds follow the new volume: 0.4 * 0.5 * 2 for the one-shot plus 0.4 * 0.5 for the
    // clip gives 0.6.
    s.SetVolumeUntraced(0.5f);                         // as a tween would
    Frames(1);
    EXPECT_NEAR(Level(), 0.6f, 1e-5);
    s.Stop();                                          // silences the one-shot as well
    Frames(1);
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioSourceTest, EveryCallWritesItsTraceLineAndASecondSourceOnANodeIsNumbered) {
    Source("Fx");
    AudioSource& s = Source("Fx");   // the node's second source
    auto loop = Constant("drip", 0.1f, 1.0);
    s.SetClip(loop);
    s.SetLoop(true);
    s.Play();
    s.PlayOnce(Constant("splash", 0.1f, 0.5), 0.2f);
    s.SetVolume(0.5f);
    s.SetVolumeUntraced(0.3f);
    s.SetLoop(false);
    s.SetLoop(false);                // already off: nothing to report
    s.Stop();
    s.SetLoop(true);
    s.SetLoop(false);                // not playing: the loop cannot end
    Frames(1);

    using J = nlohmann::json;
    std::vector<J> got;
    for (auto& l : trace)
        if (l["ev"] == "sound" || l["ev"] == "volume") {
            // Time and frame number are dropped so that only the content and order of the lines
            // are compared.
            J copy = l;
            copy.erase("t");
            copy.erase("frame");
            got.push_back(copy);
        }
    // SetClip, SetLoop(true) and SetVolumeUntraced add no line, which is why 0.3 appears nowhere.
    const std::vector<J> want{
        {{"ev", "sound"}, {"source", "/Fx#1"}, {"clip", "drip"}, {"kind", "play"}, {"volume", 1.0}},
        {{"ev", "sound"}, {"source", "/Fx#1"}, {"clip", "splash"}, {"kind", "oneshot"}, {"volume", 0.2}},
        {{"ev", "volume"}, {"source", "/Fx#1"}, {"volume", 0.5}},
        {{"ev", "sound"}, {"source", "/Fx#1"}, {"clip", "drip"}, {"kind", "loop-off"}},
        {{"ev", "sound"}, {"source", "/Fx#1"}, {"clip", "drip"}, {"kind", "stop"}},
    };
    EXPECT_EQ(got, want);
}

TEST_F(AudioSourceTest, ASourceSwitchedOffFallsSilentAndPlaysNothingWhileOff) {
    AudioSource& s = Source("Music");
    s.SetClip(Constant("tune", 0.1f, 2.0));
    s.Play();
    Frames(1);
    s.GetNode().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    // The clip lasts 2 s and only two steps run in all, so the silence cannot come from reaching
    // its end.
    s.Play();
    Frames(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioSourceTest, TheRecordingIsWrittenAsAStereoWavFile) {
    // The process id keeps test processes that run side by side from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("zuno-rec-" + std::to_string(::getpid()) + ".wav");
    audio.StartRecording(file.string());
    Source("Sfx").PlayOnce(Constant("pop", 0.5f, 0.01), 1.0f);   // 480 frames of sound
    Frames(2);
    std::string error;
    ASSERT_TRUE(audio.SaveRecording(error)) << error;
    auto rec = ReadWavFile(file.string(), error);
    // Removed ahead of the checks below, so that a failure in them leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->SampleRate(), Mixer::kRate);
    EXPECT_EQ(rec->Channels(), 2);
    EXPECT_EQ(rec->Frames(), 1600);
    // Frame 479 is the last of the clip's 480; reading channel 1 shows that a mono clip reaches
    // the right side too.
    EXPECT_NEAR(rec->At(479, 1), 0.5f, 1e-4);
    EXPECT_EQ(rec->At(480, 0), 0.0f);
}

}  // namespace
}  // namespace zuno::test
