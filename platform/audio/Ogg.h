// Ogg Vorbis files: the game's shipped sounds, decoded whole into a clip when first used.
// Mono or stereo at the file's own rate, samples as decoded (a loud sound's peaks may pass
// full scale a little); other channel counts, a length over ten minutes, a stream that needs
// more than 16 MiB of decoder memory or one that cannot be read give a clear error text and
// no clip. The decoder works in a buffer of ours, so a broken stream leaves nothing behind,
// and its header packets are checked before it reads them (VorbisHeaders.h).
// Depends on AudioClip, VorbisHeaders and stb_vorbis (Debian's libstb-dev, compiled into Ogg.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace zuno {

// Decodes a whole Ogg Vorbis file held in memory; nullptr with `error` set when it cannot.
std::shared_ptr<AudioClip> ParseOgg(const std::uint8_t* data, std::size_t size, std::string& error);
// Reads and decodes an Ogg Vorbis file; the error names the file.
std::shared_ptr<AudioClip> ReadOggFile(const std::string& path, std::string& error);

}  // namespace zuno
