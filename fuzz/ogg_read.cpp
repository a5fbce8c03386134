// Fuzz target: an Ogg Vorbis file as the game ships its sounds, read into a clip and played
// through the mixer for a moment.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Ogg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::shared_ptr<zuno::AudioClip> clip = zuno::ParseOgg(data, size, error);
    if (!clip) return 0;
    zuno::Mixer mixer;
    mixer.Start(clip, 1.0f, size % 2 == 0);
    std::vector<float> out(2 * 512);
    for (int i = 0; i < 4; ++i) mixer.Render(out.data(), 512);
    return 0;
}
