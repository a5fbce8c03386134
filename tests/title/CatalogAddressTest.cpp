#include <gtest/gtest.h>

#include "title/CatalogAddress.h"

namespace zuno {
namespace {

TEST(CatalogAddressTest, PlainHttpOnlyOnLoopback) {
    struct Case {
        const char* address;
        const char* normalized;   // nullptr: refused
    };
    const Case cases[] = {
        {"https://games.example", "https://games.example"},
        {"https://games.example/api/", "https://games.example/api"},
        {"http://127.0.0.1:8765", "http://127.0.0.1:8765"},
        {"http://localhost:9000/", "http://localhost:9000"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://games.example", nullptr},
        {"http://127.0.0.1.evil.example", nullptr},
        {"http://10.0.0.5", nullptr},
        {"ftp://games.example", nullptr},
        {"games.example", nullptr},
        {"https://user:secret@games.example", nullptr},
        {"https://games.example?x=1", nullptr},
    };
    for (const Case& c : cases) {
        std::string out, error;
        const bool ok = CheckCatalogAddress(c.address, out, error);
        EXPECT_EQ(ok, c.normalized != nullptr) << c.address << ": " << error;
        if (ok && c.normalized) {
            EXPECT_EQ(out, c.normalized);
        }
    }
}

}  // namespace
}  // namespace zuno
