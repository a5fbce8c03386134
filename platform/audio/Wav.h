// WAV files: reading 16-bit integer PCM and 32-bit float PCM (plain or extensible format
// header), mono or stereo, into a clip; writing interleaved float frames as 16-bit PCM.
// A malformed file gives a clear error text and no clip; reading never goes past the buffer.
// Depends on AudioClip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace zuno {

// Decodes a whole WAV file held in memory; nullptr with `error` set when it is malformed.
std::shared_ptr<AudioClip> ParseWav(const std::uint8_t* data, std::size_t size, std::string& error);
// Reads and decodes a WAV file; the error names the file.
std::shared_ptr<AudioClip> ReadWavFile(const std::string& path, std::string& error);
// Writes interleaved float frames (clamped to -1..1) as a 16-bit PCM WAV file.
bool WriteWavFile(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate,
                  std::string& error);

}  // namespace zuno
