#include "platform/audio/Ogg.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/VorbisHeaders.h"

// The decoder's one implementation in the program; its own code is not held to our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-value"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wcomma"
#endif
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace zuno {

namespace {
constexpr double kLongestSeconds = 600;   // a shipped sound is seconds long; this bounds the memory
constexpr int kChunkFrames = 4096;
constexpr float kOvershoot = 2.0f;   // the largest sample kept (full scale is 1)
// The decoder's working memory (its tables and scratch blocks): a stream needs about 150 KB;
// a bigger one is tried while the decoder says it is short, up to the most.
constexpr int kFirstDecoderBytes = 1 << 20;
constexpr int kMostDecoderBytes = 16 << 20;

// Opens the stream with all of the decoder's memory in `memory`: what it keeps and every
// scratch block (otherwise taken from the heap and the stack in sizes the file gives) come
// from there, so a stream that fails half-way leaves nothing behind and no file can make the
// decoder take more than the buffer.
stb_vorbis* Open(const std::uint8_t* data, int size, std::vector<char>& memory, int& status) {
    for (int bytes = kFirstDecoderBytes;; bytes *= 2) {
        memory.assign(static_cast<std::size_t>(bytes), 0);
        const stb_vorbis_alloc alloc{memory.data(), bytes};
        stb_vorbis* v = stb_vorbis_open_memory(data, size, &status, &alloc);
        if (v) {
            const stb_vorbis_info info = stb_vorbis_get_info(v);
            // Opening used the setup memory; decoding needs its scratch room as well.
            if (static_cast<long long>(info.setup_memory_required) + info.temp_memory_required < bytes) return v;
            stb_vorbis_close(v);
            status = VORBIS_outofmem;
        }
        if (status != VORBIS_outofmem || bytes >= kMostDecoderBytes) return nullptr;
    }
}
}  // namespace

std::shared_ptr<AudioClip> ParseOgg(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    if (std::string why; !VorbisHeadersFit(data, size, kMostDecoderBytes / static_cast<int>(sizeof(float)), why)) {
        error = "not an Ogg Vorbis stream (" + why + ")";
        return nullptr;
    }
    int status = 0;
    std::vector<char> memory;
    stb_vorbis* v = Open(data, static_cast<int>(size), memory, status);
    if (!v) {
        error = status == VORBIS_outofmem
                    ? "the stream needs more than " + std::to_string(kMostDecoderBytes >> 20) + " MiB to decode"
                    : "not an Ogg Vorbis stream (decoder error " + std::to_string(status) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    if (channels != 1 && channels != 2) {
        stb_vorbis_close(v);
        error = std::to_string(channels) + " channels: only mono and stereo clips are supported";
        return nullptr;
    }
    if (rate <= 0 || rate > 192000) {
        stb_vorbis_close(v);
        error = "sample rate " + std::to_string(rate) + " is out of range";
        return nullptr;
    }
    const std::size_t limit = static_cast<std::size_t>(kLongestSeconds * rate) * static_cast<std::size_t>(channels);
    std::vector<float> samples;
    const unsigned total = stb_vorbis_stream_length_in_samples(v);
    if (total > 0 && total * static_cast<std::size_t>(channels) <= limit) samples.reserve(total * static_cast<std::size_t>(channels));
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(v, channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(frames) * channels);
        if (samples.size() > limit) {
            stb_vorbis_close(v);
            error = "longer than " + std::to_string(static_cast<int>(kLongestSeconds)) + " seconds";
            return nullptr;
        }
    }
    stb_vorbis_close(v);
    if (samples.empty()) {
        error = "the stream holds no sound";
        return nullptr;
    }
    // A lossy coder overshoots a loud sound's peaks a little past full scale: kept, since the
    // mixer scales by the source's volume before it limits its sum (only garbage is cut).
    for (float& s : samples) s = s < -kOvershoot ? -kOvershoot : (s > kOvershoot ? kOvershoot : s);
    return std::make_shared<AudioClip>(rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> ReadOggFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = ParseOgg(bytes.data(), bytes.size(), error);
    if (!clip) error = path + ": " + error;
    return clip;
}

}  // namespace zuno
