// The runner's view of pausing and of screens of other shapes: the house played headless,
// hidden for a while as its curtain opens, then pictured at 19.5:9, 16:9 and 4:3.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/ImageDecode.h"
#include "tests/support/GameRun.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

// An unreadable file leaves the bytes empty; the text in error is dropped, so the test asserts on
// the returned pointers before using them.
std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return DecodeImage(bytes.data(), bytes.size(), 4096, error);
}

class EveryScreenTest : public ::testing::Test {
protected:
    // One run serves both tests. The script's order fixes the dump indexes: 0 before the pause, 1
    // right after it, 2 once 1.5 s more have run.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        const std::string shots = dir_->path.string();
        const auto script = dir_->Write("screens.script",
                                        "wait 1\n"
                                        "dump /Curtain/Picture\n"
                                        "pause 5\n"
                                        "dump /Curtain/Picture\n"
                                        "wait 1.5\n"
                                        "dump /Curtain/Picture\n"
                                        "screenshot " + shots + "/wide.png 19.5:9\n"
                                        "screenshot " + shots + "/frame.png\n"
                                        "screenshot " + shots + "/tall.png 4:3\n");
        run_ = PlayScript(script.string(), {"--scene", "Main Menu", "--catalog", "http://127.0.0.1:9"});
    }
    // The pictures lie in this folder, so it must outlast the last test.
    static void TearDownTestSuite() { dir_.reset(); }
    // A missing dump gives 1e9, which can't equal the open curtain's -2500, instead of an index
    // past the end.
    static double CurtainX(std::size_t k) {
        const auto dumps = run_.Events("dump");
        return k < dumps.size() ? dumps[k]["fields"]["anchoredPosition"][0].get<double>() : 1e9;
    }

    static inline std::unique_ptr<TempDir> dir_;
    static inline GameRun run_;
};

TEST_F(EveryScreenTest, APauseStopsTheClockAndTheCurtainGoesOnFromWhereItStood) {
    ASSERT_EQ(run_.status, 0);
    const Json paused = run_.Only("pause", {}), resumed = run_.Only("resume", {});
    EXPECT_EQ(paused["t"], resumed["t"]);
    EXPECT_EQ(paused["frame"], resumed["frame"]);
    EXPECT_GT(CurtainX(0), -2500);                 // half open when hidden
    EXPECT_EQ(CurtainX(1), CurtainX(0));           // and just as open on the return
    // The waits add up to 1 + 1.5 = 2.5 s of running time, past the 2 s opening.
    EXPECT_EQ(CurtainX(2), -2500);                 // open 2 s after the start, the pause aside
    // Counting the pause would make this 6.5 s.
    EXPECT_NEAR(GameRun::T(run_.Events("dump")[2]) - GameRun::T(run_.Events("dump")[0]), 1.5, 2 * GameRun::kFrame);
}

// Each shape shows the same frame in its middle; the wider and the taller show more around it.
TEST_F(EveryScreenTest, AScreenshotTakesTheScreensShapeAroundTheSameFrame) {
    // The script gives frame.png no shape; it is the 1920 x 1080 reference for the other two.
    const auto frame = ReadPng(dir_->path / "frame.png"), wide = ReadPng(dir_->path / "wide.png"),
               tall = ReadPng(dir_->path / "tall.png");
    ASSERT_TRUE(frame && wide && tall);
    EXPECT_EQ(frame->Width(), 1920);
    EXPECT_EQ(frame->Height(), 1080);
    // 1080 x 19.5 / 9 = 2340 across, and for 4:3 below 1920 x 3 / 4 = 1440 down.
    EXPECT_EQ(wide->Width(), 2340);
    EXPECT_EQ(wide->Height(), 1080);
    EXPECT_EQ(tall->Width(), 1920);
    EXPECT_EQ(tall->Height(), 1440);
    struct Shape {
        const char* name;
        const Texture& picture;
        int left, top;   // pixels around the frame
    };
    // The extra is split evenly: (2340 - 1920) / 2 = 210 on the left, (1440 - 1080) / 2 = 180 on
    // top.
    for (const Shape& s : {Shape{"19.5:9", *wide, 210, 0}, Shape{"4:3", *tall, 0, 180}}) {
        SCOPED_TRACE(s.name);
        int differ = 0;
        // Every third row and column is enough to show a shift or a change of scale.
        for (int y = 0; y < 1080; y += 3)
            for (int x = 0; x < 1920; x += 3)
                for (int c = 0; c < 3; ++c) {
                    // Four bytes a pixel, of which the first three are compared.
                    const auto a = frame->Pixels()[(static_cast<std::size_t>(y) * 1920 + x) * 4 + c];
                    // The row stride is this picture's own width: the frame's pixel (0, 1) is at
                    // (1 * 2340 + 210) * 4 = 10200 in the wide one.
                    const auto b = s.picture.Pixels()[(static_cast<std::size_t>(y + s.top) * s.picture.Width() + x + s.left) * 4 + c];
                    // Counts channels, not pixels; a difference of up to 2 passes as rounding.
                    differ += std::abs(a - b) > 2;
                }
        EXPECT_EQ(differ, 0);
    }
}

}  // namespace
}  // namespace zuno::test
