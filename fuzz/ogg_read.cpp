// Fuzz target: an Ogg Vorbis file as the game ships its sounds, read into a clip and played
// through the mixer for a moment.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/PlayClip.h"
#include "platform/audio/Ogg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    zuno::fuzz::PlayClip(zuno::ParseOgg(data, size, error), size % 2 == 0);
    return 0;
}
