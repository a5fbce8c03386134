/*
 * Answers HTTP requests from a table of prepared answers after a set number of polls, and makes
 * PNG data to serve as bodies. Start notes the URL and copies its answer into a pending entry;
 * Poll counts the entries down and passes those due to Deliver or Fail. An entry holds its request
 * weakly, so a request that has been let go is neither answered nor counted as in flight.
 */
#include "platform/net/FakeHttpClient.h"

#include <cstdint>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace zuno {

std::string FakeHttpClient::Png(int width, int height, unsigned rgba) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The colour is packed with red in the highest byte: 0xFF800040 becomes red 255, green
        // 128, blue 0, alpha 64.
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return Png(width, height, pixels);
}

std::string FakeHttpClient::Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The writer is told only the dimensions and the stride, so a shorter buffer would be read
    // past its end.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
        return {};
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

// Wraps `rows` in a PNG exactly as given, without checking their length. A well-formed image needs
// one filter byte and width * 4 sample bytes per row, so 2 x 3 pixels take 3 * (1 + 8) = 27 bytes.
std::string FakeHttpClient::PngOfRows(int width, int height, const std::string& rows) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&out](const char* type, const std::string& data) {
        std::string body = std::string(type, 4) + data;
        auto be = [](std::uint32_t v) {
            return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                               static_cast<char>(v)};
        };
        // The checksum covers the chunk's type and data but not its length field.
        const unsigned crc =
            stbiw__crc32(reinterpret_cast<unsigned char*>(body.data()), static_cast<int>(body.size()));
        out += be(static_cast<std::uint32_t>(data.size())) + body + be(crc);
    };
    std::string header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the highest byte first: a width of 300 is written as 00 00 01
        // 2C.
        header[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[static_cast<std::size_t>(4 + i)] = static_cast<char>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;   // bits per sample
    header[9] = 6;   // RGBA
    chunk("IHDR", header);
    int length = 0;
    std::string copy = rows;
    unsigned char* z = stbi_zlib_compress(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                                          &length, 8);
    chunk("IDAT", std::string(reinterpret_cast<char*>(z), static_cast<std::size_t>(length)));
    STBIW_FREE(z);
    chunk("IEND", "");
    return out;
}

void FakeHttpClient::Start(const std::shared_ptr<HttpRequest>& request) {
    requested_.push_back(request->Url());
    Pending p;
    p.request = request;
    auto it = answers_.find(request->Url());
    if (it != answers_.end()) {
        p.answer = it->second;
    } else {
        // An unknown URL does not fail here; the caller learns of it from Poll, like any other
        // unreachable answer.
        p.answer = FakeAnswer::Unreachable();
        p.answer.error = "no answer is set up for " + request->Url();
    }
    p.framesLeft = p.answer.frames;
    pending_.push_back(std::move(p));
}

void FakeHttpClient::Poll() {
    // Answers found due are delivered after the list is updated: a delivery writes the trace,
    // and nothing it does may change the list under this loop.
    std::vector<Pending> due;
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        if (p.request.expired()) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Counts of 0 and 1 both fall due at the next Poll, and 3 at the third. A negative count
        // never falls due, so that entry stays until its request is gone.
        if (p.framesLeft >= 0 && --p.framesLeft <= 0) {
            due.push_back(std::move(p));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    for (Pending& p : due) {
        auto request = p.request.lock();
        // An earlier delivery in this loop may have released this request.
        if (!request) continue;
        if (p.answer.unreachable) Fail(*request, HttpResult::ConnectionError, 0, p.answer.error);
        else Deliver(*request, p.answer.status, p.answer.reason, p.answer.body);
    }
}

int FakeHttpClient::InFlight() const {
    int n = 0;
    for (const Pending& p : pending_)
        if (!p.request.expired()) ++n;
    return n;
}

FakeHttpClient* InstallFakeHttp(Engine& engine) {
    // The cast relies on InstallHttp returning the very client it was given.
    return static_cast<FakeHttpClient*>(InstallHttp(engine, std::make_unique<FakeHttpClient>(engine)));
}

}  // namespace zuno
