#include <gtest/gtest.h>

#include "platform/net/FakeHttpClient.h"
#include "platform/render/ImageDecode.h"

namespace zuno::test {
namespace {

std::shared_ptr<Texture> Decode(const std::string& bytes, int maxSide, std::string& error) {
    return DecodeImage(bytes.data(), bytes.size(), maxSide, error);
}

TEST(ImageDecodeTest, APngBecomesRgbaPixelsWithTheTopRowFirst) {
    // 2 x 2: red, green on top; blue, half-transparent white below.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    auto t = Decode(FakeHttpClient::Png(2, 2, pixels), 4096, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(t->Pixels(), pixels);
    EXPECT_EQ(error, "");
}

TEST(ImageDecodeTest, OversizeBrokenAndEmptyDataAreRefusedWithAnErrorText) {
    const std::string png = FakeHttpClient::Png(8, 8);
    struct Case {
        std::string name;
        std::string bytes;
        int maxSide;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"wider than the limit", FakeHttpClient::Png(4097, 1), 4096, "4097 x 1 pixels is larger than the limit of 4096 x 4096"},
        {"taller than a small limit", FakeHttpClient::Png(4, 9), 8, "larger than the limit of 8 x 8"},
        {"not an image", "<html>oops</html>", 4096, "cannot decode the image"},
        {"cut short", png.substr(0, png.size() / 2), 4096, "cannot decode the image"},
        {"empty", "", 4096, "the data is empty"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Decode(c.bytes, c.maxSide, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(Decode(FakeHttpClient::Png(4096, 1), 4096, error)) << "the limit itself is allowed: " << error;
}

}  // namespace
}  // namespace zuno::test
