/*
 * Checks DecodeImage from both sides: which bytes become a Texture with exact RGBA pixels, and
 * which are refused with a null result and a text in the caller's error string. Pictures come
 * mostly from FakeHttpClient's PNG builders, with damaged or foreign data spliced together by
 * hand. The refusal tests run tables of cases and look for an expected piece of the error text, so
 * rewording a message in the decoder can fail them. Plain size limits go through the Decode
 * helper; the later table passes ImageLimits directly.
 */
#include <gtest/gtest.h>

#include "platform/net/FakeHttpClient.h"
#include "platform/render/ImageDecode.h"

namespace zuno::test {
namespace {

// Passes size() along with data(), so zero bytes inside a picture don't end it early.
std::shared_ptr<Texture> Decode(const std::string& bytes, int maxSide, std::string& error) {
    return DecodeImage(bytes.data(), bytes.size(), maxSide, error);
}

// Copies the pixels into a vector so that EXPECT_EQ can compare them by value with an expected
// list, four bytes per pixel.
std::vector<std::uint8_t> Bytes(const Texture& t) { return {t.Pixels().begin(), t.Pixels().end()}; }

TEST(ImageDecodeTest, APngBecomesRgbaPixelsWithTheTopRowFirst) {
    // 2 x 2: red, green on top; blue, half-transparent white below.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    auto t = Decode(FakeHttpClient::Png(2, 2, pixels), 4096, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(Bytes(*t), pixels);
    EXPECT_FALSE(t->Opaque());   // it has an alpha channel
    EXPECT_EQ(error, "");
}

// The source holds three bytes per pixel, yet the texture still has four: the alpha is filled in
// as 255. The explicit length of 70 keeps the zero bytes in the literal, which would otherwise cut
// the string at the first one.
TEST(ImageDecodeTest, APictureWithoutAnAlphaChannelIsOpaque) {
    // 2 x 1 RGB (no alpha): red, blue.
    const std::string rgb(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08\x02"
        "\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\x00\x04\xff\x01\x07\x00"
        "\x01\xff\x3d\x7d\x8c\x49\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        70);
    std::string error;
    auto t = Decode(rgb, 4096, error);
    ASSERT_TRUE(t) << error;
    EXPECT_TRUE(t->Opaque());
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    EXPECT_EQ(Bytes(*t), pixels);
}

TEST(ImageDecodeTest, OversizeBrokenAndEmptyDataAreRefusedWithAnErrorText) {
    const std::string png = FakeHttpClient::Png(8, 8);
    struct Case {
        std::string name;
        std::string bytes;
        int maxSide;
        std::string error;
    };
    // One side past the limit is enough: 4097 x 1 fails on its width, and 4 x 9 fails a limit of 8
    // on its height alone.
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
    // The limit is inclusive: 4096 passes where 4097 above did not.
    EXPECT_TRUE(Decode(FakeHttpClient::Png(4096, 1), 4096, error)) << "the limit itself is allowed: " << error;
}

// Bytes from hex digits ("ffd8" -> "\xff\xd8").
std::string Hex(const std::string& hex) {
    std::string out;
    // Takes two digits at a time; an odd last digit is dropped, and std::stoi throws if a pair
    // doesn't start with a hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(ImageDecodeTest, HostilePicturesAreRefusedBeforeTheDecoderActsOnThem) {
    const std::string png = FakeHttpClient::Png(8, 8);
    // The 8-byte signature and the 25-byte header chunk of an 8 x 8 picture, then a chunk
    // that claims 2 GiB and brings 2 bytes: 43 bytes in all.
    const std::string hugeChunk = png.substr(0, 33) + Hex("7fffffff49444154") + "\x01\x02";
    struct Case {
        std::string name;
        std::string bytes;
        ImageLimits limits;
        std::string error;
    };
    // Empty braces mean the default ImageLimits. The 4096 x 4096 case sets its own: both sides are
    // just within the limit, but 16777216 pixels exceed the 4194304 allowed, so the pixel count
    // alone refuses it. The 1 x 1 case unpacks to 2097152 bytes where one filter byte and four
    // colour bytes would do. Cutting 12 bytes off the end removes exactly the end chunk: length,
    // type and checksum, four bytes each.
    const std::vector<Case> cases = {
        {"16-bit PNM", std::string("P6\n1 1\n65535\n\x01\x02", 15), {}, "it is a PNM picture; only PNG pictures are decoded"},
        {"PNM of an overflowing size", "P6\n99999999999 1\n255\n", {}, "it is a PNM picture"},
        {"JPEG whose Huffman counts pass 256", Hex("ffd8ffc4002410ffd9"), {}, "it is a JPEG picture"},
        {"GIF", "GIF89a\x01\x00\x01\x00", {}, "it is a GIF picture"},
        {"a chunk of 2 GiB", hugeChunk, {}, "a chunk of 2147483647 bytes runs past the end of its 43 bytes"},
        {"a header of 2^32 - 1 pixels a side", FakeHttpClient::PngOfRows(-1, -1, ""), {},
         "4294967295 x 4294967295 pixels is larger than the limit"},
        {"more pixels than the limit", FakeHttpClient::PngOfRows(4096, 4096, ""), {4096, 2048 * 2048, {}},
         "4096 x 4096 pixels is larger than the limit of 4096 x 4096 (and 4194304 pixels)"},
        {"rows that unpack to megabytes", FakeHttpClient::PngOfRows(1, 1, std::string(2 << 20, '\0')), {},
         "its data unpacks to more than a 1 x 1 picture needs"},
        {"no end chunk", png.substr(0, png.size() - 12), {}, "the PNG is cut short: it has no end chunk"},
        {"data the decoder refuses without a reason",
         Hex("89504e470d0a1a0a0000000d4948445200000004000000030100000000734df8550000000e49444154789cba7060e1668000"
             "02789cba22341d49a40000000049454e44ae426082"),
         {}, "cannot decode the image: its picture data is broken"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier one can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size(), c.limits, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // A picture made the same way, of the right size, decodes; so does one with an empty data
    // chunk in front of its data (valid, and kept from the decoder).
    const std::string rows = std::string("\0\x01\x02\x03\x04", 5);   // one filter byte, one RGBA pixel
    const std::string good = FakeHttpClient::PngOfRows(1, 1, rows);
    // The extra chunk goes in at byte 33, right after the header chunk, where the picture's own
    // data would begin.
    const std::string emptyFirst = good.substr(0, 33) + Hex("0000000049444154") + "\x35\xaf\x06\x1e" + good.substr(33);
    for (const std::string& bytes : {good, emptyFirst}) {
        std::string error;
        auto t = DecodeImage(bytes.data(), bytes.size(), ImageLimits{}, error);
        ASSERT_TRUE(t) << error;
        // The filter byte is gone and the four bytes after it are the pixel, the same with or
        // without the empty chunk.
        EXPECT_EQ(Bytes(*t), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    }
}

}  // namespace
}  // namespace zuno::test
