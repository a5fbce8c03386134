#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Ogg.h"

namespace zuno::test {
namespace {

std::string Hex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Headers a fuzzer made up: 124 bytes whose setup asks the decoder for more memory than any
// machine has (and, nearby, setups that left the decoder's scratch memory behind when they
// failed). The decoder works in a buffer of ours: refused, and nothing is left behind.
TEST(OggTest, AStreamThatAsksForHugeMemoryIsRefusedWithoutTakingIt) {
    const std::string bytes = Hex(
        "4f67675300020000000000000000633a2d54000000c060000037011e01766f726269730000000001007d0000000000004019010000"
        "000000b8014f676753003a0a00004060000000633a2d61010000004a14351d0e44ffffffffffffffffffffffff8103766f72626973"
        "32101ab20a0048005071140e0e0e0e0e0e0e");
    std::string error;
    EXPECT_EQ(ParseOgg(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Bits packed least significant first, as Vorbis headers are.
struct BitWriter {
    std::string bytes;
    int used = 8;   // bits used of the last byte
    BitWriter& Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i, ++used) {
            if (used == 8) {
                bytes.push_back(0);
                used = 0;
            }
            if ((value >> i) & 1u) bytes.back() = static_cast<char>(bytes.back() | (1 << used));
        }
        return *this;
    }
};

std::uint32_t OggCrc(const std::string& page) {
    std::uint32_t crc = 0;
    for (unsigned char c : page) {
        crc ^= static_cast<std::uint32_t>(c) << 24;
        for (int i = 0; i < 8; ++i) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// One Ogg page holding whole packets (each under 255 bytes here).
std::string Page(const std::vector<std::string>& packets, int sequence, bool first) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(first ? 2 : 0);
    page += std::string(8, '\0');                         // granule position
    page += std::string("\x01\0\0\0", 4);               // serial number
    for (int i = 0; i < 4; ++i) page += static_cast<char>((sequence >> (8 * i)) & 0xFF);
    page += std::string(4, '\0');                         // the checksum, below
    page += static_cast<char>(packets.size());
    for (const std::string& p : packets) page += static_cast<char>(p.size());
    for (const std::string& p : packets) page += p;
    const std::uint32_t crc = OggCrc(page);
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    return page;
}

// A stream whose setup header's one codebook has `entries` entries of `dimensions`
// dimensions and a lookup table of type `lookup`; what follows it does not matter.
std::string StreamWithCodebook(std::uint32_t entries, std::uint32_t dimensions, std::uint32_t lookup) {
    BitWriter id;
    id.Put(1, 8);
    for (char c : std::string("vorbis")) id.Put(static_cast<unsigned char>(c), 8);
    id.Put(0, 32).Put(1, 8).Put(44100, 32).Put(0, 32).Put(0, 32).Put(0, 32).Put(8, 4).Put(11, 4).Put(1, 8);
    const std::string comments = std::string("\x03vorbis") + std::string(8, '\0') + "\x01";
    BitWriter setup;
    setup.Put(5, 8);
    for (char c : std::string("vorbis")) setup.Put(static_cast<unsigned char>(c), 8);
    // Ordered code lengths: every entry's code one bit long, in one run.
    int bits = 0;
    for (std::uint32_t n = entries; n; n >>= 1) ++bits;
    setup.Put(0, 8).Put(0x564342, 24).Put(dimensions, 16).Put(entries, 24).Put(1, 1).Put(0, 5).Put(entries, bits);
    setup.Put(lookup, 4).Put(0, 32).Put(0, 32).Put(0, 4).Put(0, 1);
    for (int i = 0; i < 64; ++i) setup.Put(0, 8);
    return Page({id.bytes}, 0, true) + Page({comments, setup.bytes}, 1, false);
}

// A fuzzer's find: a codebook of one entry in 40 dimensions made the decoder convert 2^40 to
// an int while it worked out its lookup table; one whose entries times dimensions overflow an
// int, likewise. Both are refused before the decoder sees them, with the codebook named.
TEST(OggTest, ACodebookTheDecoderCannotSizeIsRefusedBeforeItReadsIt) {
    struct Case {
        std::uint32_t entries, dimensions, lookup;
        const char* error;
    };
    const Case cases[] = {
        {1, 40, 1, "codebook 0 of its setup header has 1 entries that no lattice of 40 dimensions gives"},
        {1, 0, 1, "codebook 0 of its setup header has a lookup table of 1 entries of 0 dimensions"},
        {70000, 65535, 2, "codebook 0 of its setup header has a lookup table of 70000 entries of 65535 dimensions"},
        {4, 1, 3, "codebook 0 of its setup header has a broken lookup table"},
    };
    for (const Case& c : cases) {
        const std::string bytes = StreamWithCodebook(c.entries, c.dimensions, c.lookup);
        std::string error;
        EXPECT_EQ(ParseOgg(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error), nullptr);
        EXPECT_EQ(error, std::string("not an Ogg Vorbis stream (") + c.error + ")") << c.entries << " x " << c.dimensions;
    }
    // The same header with a table the decoder can size gets past the check to the decoder.
    const std::string fine = StreamWithCodebook(16, 2, 1);
    std::string error;
    EXPECT_EQ(ParseOgg(reinterpret_cast<const std::uint8_t*>(fine.data()), fine.size(), error), nullptr);
    EXPECT_EQ(error.find("codebook"), std::string::npos) << error;
}

}  // namespace
}  // namespace zuno::test
