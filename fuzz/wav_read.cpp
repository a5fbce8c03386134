// Fuzz target: a WAV file as the sound folder holds it, read into a clip and played through
// the mixer for a moment (resampling from whatever rate the file claims).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/PlayClip.h"
#include "platform/audio/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    zuno::fuzz::PlayClip(zuno::ParseWav(data, size, error), size % 2 == 0);
    return 0;
}
