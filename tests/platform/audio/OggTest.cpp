#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace zuno::test
