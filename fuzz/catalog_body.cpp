// Fuzz target: the catalogue service's answer to GET /game, as the title screen reads it,
// and the dump of what it kept (the runner's view of allGames).
#include <cstddef>
#include <cstdint>
#include <string>

#include "title/Game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    zuno::GameCollection games;
    std::string error;
    if (zuno::ParseGameCollection(body, games, error)) (void)zuno::Codec<std::vector<zuno::Game>>::Dump(games.data).dump();
    return 0;
}
