/*
 * Stores samples as 16-bit PCM WAV, loads them back and measures them. Writing builds the complete
 * file in memory before touching the disk, and reading loads the whole file and then walks its
 * chunks. Both directions use the same scale of 32767 and assemble numbers byte by byte, so the
 * host's byte order does not matter. The measurements take samples from either source, and ToJson
 * turns them into one line of text.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

namespace zuno::synth {
namespace {

// Low byte first, as WAV requires: 0x1234 is stored as 34 12.
void Put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Starts at the highest byte and shifts down to the lowest. It does not check bounds, so callers
// make sure that `at + bytes` lies inside the buffer.
std::uint32_t Get(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}
// Silence gets -200 instead of minus infinity, which JSON has no number for. A level of 0.5 gives
// about -6.02.
double Db(double level) { return level > 0 ? 20.0 * std::log10(level) : -200.0; }

}  // namespace

bool WriteWav(const std::string& path, const Audio& audio, std::string& error) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    const std::uint16_t channels = static_cast<std::uint16_t>(audio.channels);
    const std::uint32_t rate = static_cast<std::uint32_t>(audio.sampleRate);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) b.push_back(c);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
    Put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(c);
    Put32(b, 16);
    Put16(b, 1);                        // PCM
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * 2);      // bytes per second
    Put16(b, static_cast<std::uint16_t>(channels * 2));   // bytes per frame
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(c);
    Put32(b, dataBytes);
    for (float s : audio.samples) {
        // Without the clamp a sample of 1.2 would wrap to a negative value in the cast. Full scale
        // becomes 32767 or -32767, and -32768 is not used.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    // written beside the target and renamed, so that a failed write leaves no half file
    const std::string part = path + ".part";
    {
        // The inner block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(part, std::ios::binary);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
        if (!out) {
            error = "cannot write " + path;
            std::remove(part.c_str());
            return false;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        std::remove(part.c_str());
        return false;
    }
    return true;
}

// `audio` is to be used after a true result: a failure in a later chunk can leave it with the new
// format but its old samples.
bool ReadWav(const std::string& path, Audio& audio, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = path + ": not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    // Needs a full 8-byte chunk header to go on; a shorter remainder at the end is ignored.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = Get(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Checked before any of the chunk is read, so the reads below stay inside the buffer.
        if (body + size > b.size()) {
            error = path + ": chunk \"" + id + "\" runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            // Longer format chunks are accepted, and what follows their first 16 bytes is skipped.
            if (size < 16 || Get(b, body, 2) != 1 || Get(b, body + 14, 2) != 16) {
                error = path + ": only 16-bit PCM is read";
                return false;
            }
            audio.channels = static_cast<int>(Get(b, body + 2, 2));
            audio.sampleRate = static_cast<int>(Get(b, body + 4, 4));
            haveFormat = audio.channels > 0;
        } else if (id == "data") {
            if (!haveFormat) {
                error = path + ": data comes before a valid format chunk";
                return false;
            }
            audio.samples.resize(size / 2);
            // The cast through a signed 16-bit type restores the sign: 0xFFFF becomes -1, not
            // 65535.
            for (std::size_t i = 0; i < audio.samples.size(); ++i)
                audio.samples[i] = static_cast<float>(static_cast<std::int16_t>(Get(b, body + 2 * i, 2))) / 32767.0f;
            return true;
        }
        // Chunks are padded to an even length: a body at 20 with 5 bytes puts the next header at
        // 26.
        at = body + size + (size & 1);
    }
    error = path + ": no data chunk";
    return false;
}

Analysis Analyze(const Audio& audio) {
    Analysis a;
    a.channels = audio.channels;
    const std::size_t frames = audio.Frames();
    // Leaves before any division by the frame count or the rate.
    if (frames == 0 || audio.sampleRate <= 0) return a;
    a.seconds = static_cast<double>(frames) / audio.sampleRate;
    double peak = 0, sum = 0;
    for (float s : audio.samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    a.peakDb = Db(peak);
    a.rmsDb = Db(std::sqrt(sum / static_cast<double>(audio.samples.size())));
    std::vector<double> steps;
    steps.reserve(audio.samples.size());
    const int ch = audio.channels;
    // Channels are walked apart, so a step compares neighbours in time and not left with right.
    for (int c = 0; c < ch; ++c) {
        const double first = audio.samples[c];
        const double last = audio.samples[(frames - 1) * ch + c];
        a.first = std::max(a.first, std::fabs(first));
        a.last = std::max(a.last, std::fabs(last));
        // The step a loop makes from its last frame to its first; set against the ordinary steps
        // below, it shows whether the seam stands out.
        a.seamJump = std::max(a.seamJump, std::fabs(first - last));
        for (std::size_t i = 0; i + 1 < frames; ++i)
            steps.push_back(std::fabs(static_cast<double>(audio.samples[(i + 1) * ch + c]) - audio.samples[i * ch + c]));
    }
    // A sound of one frame has no steps, and both step figures keep their defaults.
    if (!steps.empty()) {
        a.stepMax = *std::max_element(steps.begin(), steps.end());
        // With 101 steps this is index 99. nth_element puts the right value there without sorting
        // the rest, but leaves the list reordered.
        auto p99 = steps.begin() + static_cast<long>(static_cast<double>(steps.size() - 1) * 0.99);
        std::nth_element(steps.begin(), p99, steps.end());
        a.stepP99 = *p99;
    }
    return a;
}

std::string ToJson(const Analysis& a) {
    // Keeps five decimals: 0.123456 becomes 0.12346.
    auto round = [](double v) { return std::round(v * 1e5) / 1e5; };
    nlohmann::json j = {{"seconds", round(a.seconds)},   {"channels", a.channels},        {"peakDb", round(a.peakDb)},
                        {"rmsDb", round(a.rmsDb)},       {"first", round(a.first)},       {"last", round(a.last)},
                        {"seamJump", round(a.seamJump)}, {"stepP99", round(a.stepP99)},   {"stepMax", round(a.stepMax)}};
    return j.dump();
}

}  // namespace zuno::synth
