/*
 * Turns WAV bytes into a clip and float frames back into WAV bytes. ParseWav walks the chunk list,
 * lets ReadFormat vet the fmt chunk, and hands the first data chunk to Decode, which relies on the
 * sample layouts that ReadFormat let through. The fmt chunk must therefore come before the data
 * chunk. ReadWavFile adds the file loading and puts the path in front of the error. WriteWavFile
 * builds the whole file in memory with the Put helpers, then writes it in one call.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Files.h"

namespace zuno {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 768000;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift: as a plain int, a top byte of 0x80 or more
// shifted by 24 would run into the sign bit. Reading byte by byte also works at any alignment and
// on any host byte order.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, so `p` needs four readable ones and a short name carries its
// padding, as in "fmt ".
bool Is(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    int bits = 0;
};

// The caller guarantees `size` readable bytes at `p`. `f` is filled in before it is checked, so
// its values count only when this returns true.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "the fmt chunk is " + std::to_string(size) + " bytes, it needs at least 16";
        return false;
    }
    f.code = U16(p);
    f.channels = U16(p + 2);
    f.rate = U32(p + 4);
    const std::uint16_t blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.code == kFormatExtensible) {
        if (size < 40) {
            error = "the extensible fmt chunk is " + std::to_string(size) + " bytes, it needs 40";
            return false;
        }
        f.code = U16(p + 24);   // the first two bytes of the sub-format identifier
    }
    if (!((f.code == kFormatPcm && f.bits == 16) || (f.code == kFormatFloat && f.bits == 32))) {
        error = "unsupported sample format (code " + std::to_string(f.code) + ", " + std::to_string(f.bits) +
                " bits): save the clip as 16-bit PCM or 32-bit float";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = std::to_string(f.channels) + " channels: only mono and stereo clips are supported";
        return false;
    }
    if (f.rate == 0 || f.rate > kMaxSampleRate) {
        error = "sample rate " + std::to_string(f.rate) + " is out of range";
        return false;
    }
    // Decode takes samples as tightly packed, so a frame must be exactly channels times sample
    // bytes: 16-bit stereo gives 2 * 16 / 8 = 4.
    if (blockAlign != f.channels * f.bits / 8) {
        error = "block size " + std::to_string(blockAlign) + " does not match " + std::to_string(f.channels) +
                " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    return true;
}

std::vector<float> Decode(const std::uint8_t* p, std::uint32_t size, const Format& f) {
    const std::size_t bytes = static_cast<std::size_t>(f.bits / 8);
    const std::size_t count = size / bytes;
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = p + i * bytes;
        if (f.code == kFormatPcm) {
            // -32768 becomes -1.0 and 32767 about 0.99997, so the result stays within -1..1
            // without a clamp.
            out[i] = static_cast<float>(static_cast<std::int16_t>(U16(s))) / 32768.0f;
        } else {
            const std::uint32_t bitsOf = U32(s);
            float v;
            std::memcpy(&v, &bitsOf, sizeof v);
            out[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;   // never feed NaN to the mixer
        }
    }
    return out;
}

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutId(std::vector<std::uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

}  // namespace

std::shared_ptr<AudioClip> ParseWav(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (!data || size < 12) {
        error = "the file is " + std::to_string(size) + " bytes, too short for a WAV header";
        return nullptr;
    }
    if (!Is(data, "RIFF") || !Is(data + 8, "WAVE")) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    Format fmt;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at < size) {
        if (size - at < 8) {
            error = "chunk header at byte " + std::to_string(at) + " is cut off (" + std::to_string(size - at) +
                    " bytes left)";
            return nullptr;
        }
        const std::uint8_t* head = data + at;
        const std::uint32_t chunkSize = U32(head + 4);
        // At least 8 bytes remain here, so this cannot wrap below zero. Comparing the claimed size
        // with what is left, rather than adding it to `at`, keeps a huge claim from overflowing.
        const std::size_t left = size - at - 8;
        if (chunkSize > left) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(head), 4) + "\" claims " +
                    std::to_string(chunkSize) + " bytes but only " + std::to_string(left) +
                    " are left in the file (truncated?)";
            return nullptr;
        }
        const std::uint8_t* body = head + 8;
        if (Is(head, "fmt ")) {
            if (!ReadFormat(body, chunkSize, fmt, error)) return nullptr;
            haveFormat = true;
        } else if (Is(head, "data")) {
            if (!haveFormat) {
                error = "the data chunk comes before the fmt chunk";
                return nullptr;
            }
            // ReadFormat let through only 2, 4 or 8 bytes a frame, so the remainder below never
            // divides by zero.
            const std::uint32_t frameBytes = static_cast<std::uint32_t>(fmt.channels * fmt.bits / 8);
            if (chunkSize % frameBytes != 0) {
                error = "the data chunk (" + std::to_string(chunkSize) + " bytes) is not a whole number of " +
                        std::to_string(frameBytes) + "-byte frames";
                return nullptr;
            }
            return std::make_shared<AudioClip>(static_cast<int>(fmt.rate), fmt.channels, Decode(body, chunkSize, fmt));
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14. If an odd last chunk has no padding byte, `at`
        // ends one past `size` and the loop stops without a cut-off error.
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);   // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> ReadWavFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto clip = ParseWav(bytes.data(), bytes.size(), why);
    if (!clip) error = path + ": " + why;
    return clip;
}

bool WriteWavFile(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate,
                  std::string& error) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    PutId(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 44 header bytes minus 8 is 36, so 100
    // samples (200 bytes) give 236.
    Put32(b, 36 + dataBytes);
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    Put32(b, 16);
    Put16(b, kFormatPcm);
    Put16(b, static_cast<std::uint16_t>(channels));
    Put32(b, static_cast<std::uint32_t>(sampleRate));
    Put32(b, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(b, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 16);
    PutId(b, "data");
    Put32(b, dataBytes);
    for (float v : interleaved) {
        const float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps 1.0 inside 16 bits, where 32768 would not fit; -1.0 becomes
        // -32767. Since reading divides by 32768, a full-scale sample comes back as about 0.99997.
        Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return WriteWholeFile(path, b.data(), b.size(), error);
}

}  // namespace zuno
