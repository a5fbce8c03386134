/*
 * Builds WAV files byte by byte in memory and checks how the parser converts or refuses them, then
 * loads clips from a folder through the engine's assets. The small writers append little-endian
 * fields to a byte vector, and Wav() joins them into a complete file whose stated data size can
 * differ from the real one. Malformed inputs are made by cutting or altering such a file. The
 * folder fixture registers a temporary directory with the engine, so that clips are found by file
 * name without extension.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Wav.h"
#include "platform/content/SceneLoader.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies exactly four characters, so the text passed must have at least that many.
void Id(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }
void U16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void U32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A WAV file: header, fmt chunk, an optional odd-sized chunk to skip, data chunk.
Bytes Wav(unsigned format, unsigned channels, unsigned bits, const Bytes& data, std::uint32_t claimedDataSize) {
    // Fixed offsets follow from this layout: the header fills bytes 0 to 11, the fmt chunk 12 to
    // 35, the LIST chunk 36 to 47, and the data chunk starts at 48. The cuts in the malformed
    // cases depend on them.
    Bytes b;
    Id(b, "RIFF");
    U32(b, 0);   // readers must not trust it
    Id(b, "WAVE");
    Id(b, "fmt ");
    U32(b, 16);
    U16(b, format);
    U16(b, channels);
    U32(b, 22050);
    U32(b, 22050 * channels * bits / 8);
    U16(b, channels * bits / 8);
    U16(b, bits);
    // The stated size is 3 but 4 bytes follow; a reader that skips only 3 would look for the next
    // chunk one byte too early.
    Id(b, "LIST");
    U32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});   // padded to an even size
    Id(b, "data");
    U32(b, claimedDataSize);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes Pcm16(std::initializer_list<std::int16_t> v) {
    Bytes b;
    for (auto s : v) U16(b, static_cast<std::uint16_t>(s));
    return b;
}

TEST(WavTest, ReadsSixteenBitAndFloatClips) {
    // Samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1, while 32767
    // stays just under 1.
    const Bytes pcm = Pcm16({0, 16384, -32768, 32767});
    std::string error;
    // The data and the size come from two equal temporaries, which both live until the whole
    // statement ends.
    auto stereo = ParseWav(Wav(1, 2, 16, pcm, 8).data(), Wav(1, 2, 16, pcm, 8).size(), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->SampleRate(), 22050);
    EXPECT_EQ(stereo->Frames(), 2);
    EXPECT_EQ(stereo->Samples(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));

    Bytes floats;
    for (float f : {0.25f, -0.75f, 2.0f}) {
        std::uint32_t bits;
        // Copies the float's bit pattern, so that U32 can write it as four bytes.
        std::memcpy(&bits, &f, 4);
        U32(floats, bits);
    }
    auto mono = ParseWav(Wav(3, 1, 32, floats, 12).data(), Wav(3, 1, 32, floats, 12).size(), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->Samples(), (std::vector<float>{0.25f, -0.75f, 1.0f}));   // clamped to full scale
}

TEST(WavTest, MalformedFilesAreRejectedWithAReason) {
    const Bytes good = Wav(1, 1, 16, Pcm16({1, 2}), 4);
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    Bytes noData(good.begin(), good.begin() + 36);   // header and fmt only
    Bytes cutHeader(good.begin(), good.begin() + 10);
    // Byte 40 falls after the LIST id and before its size.
    Bytes cutChunkHeader(good.begin(), good.begin() + 40);
    Bytes notRiff = good;
    notRiff[0] = 'X';
    // Each file has one fault only: the six-channel one, for example, holds a whole 12-byte frame,
    // while the stereo one has 6 bytes for frames of 4, which is one and a half.
    const std::vector<Case> cases{
        {"truncated header", cutHeader, "too short"},
        {"not a WAV", notRiff, "not a WAV"},
        {"cut chunk header", cutChunkHeader, "cut off"},
        {"data chunk longer than the file", Wav(1, 1, 16, Pcm16({1, 2}), 400), "only 4 are left"},
        {"8-bit samples", Wav(1, 1, 8, Bytes{1, 2}, 2), "16-bit PCM or 32-bit float"},
        {"six channels", Wav(1, 6, 16, Pcm16({1, 2, 3, 4, 5, 6}), 12), "mono and stereo"},
        {"half a frame", Wav(1, 2, 16, Pcm16({1, 2, 3}), 6), "whole number"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseWav(c.file.data(), c.file.size(), error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

class ClipFolderTest : public EngineFixture {
protected:
    ClipFolderTest() : dir(std::filesystem::temp_directory_path() / ("zuno-clips-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        AddClipFolder(*engine, dir.string());
    }
    ~ClipFolderTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ClipFolderTest, ClipsLoadByNameAndABrokenFileSaysWhy) {
    std::string error;
    ASSERT_TRUE(WriteWavFile((dir / "pop.wav").string(), {0.5f, -0.5f}, 2, 48000, error)) << error;
    // The temporary stream closes at the end of the statement, so the four bytes are on disk
    // before the clip is asked for.
    std::ofstream(dir / "broken.wav") << "RIFF";

    auto pop = engine->assets.Get<AudioClip>("pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->name, "pop");
    EXPECT_NEAR(pop->At(0, 0), 0.5f, 1e-4);
    EXPECT_NEAR(pop->At(0, 1), -0.5f, 1e-4);

    // A scene names the clip; the source's fields come from it.
    RegisterAudioTypes();
    SceneLoader loader(*engine, engine->assets, "unused");
    auto scene = loader.Build(nlohmann::json::parse(R"({"nodes": [{"name": "Sfx", "components": [
        {"type": "AudioSource", "fields": {"clip": "pop", "volume": 0.5, "loop": true}}]}]})"), "s.json", error);
    ASSERT_TRUE(scene) << error;
    auto* source = scene->Find("/Sfx")->Get<AudioSource>();
    EXPECT_EQ(source->Clip(), pop);
    EXPECT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->Loop());

    EXPECT_EQ(engine->assets.Get<AudioClip>("broken"), nullptr);
    EXPECT_EQ(engine->assets.Get<AudioClip>("missing"), nullptr);
    // Only the broken file is logged; a name with no file returns null without an error. The size
    // is asserted because the next line indexes the list.
    ASSERT_EQ(engine->log.Errors().size(), 1u);
    EXPECT_NE(engine->log.Errors()[0].find("broken.wav"), std::string::npos);
}

}  // namespace
}  // namespace zuno::test
