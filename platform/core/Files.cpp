#include "platform/core/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zuno {

namespace {
std::string Why(int error) { return error ? std::strerror(error) : "unknown error"; }
}  // namespace

bool WriteWholeFile(const std::string& path, const void* data, std::size_t size, std::string& error) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + Why(errno);
        return false;
    }
    // Buffered bytes reach the disk only at the flush: a full disk answers there or at the close.
    const bool written = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    error = "cannot write " + path + ": " + Why(written ? errno : writeError);
    return false;
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = Why(errno);
        return false;
    }
    out.clear();
    char buffer[65536];
    bool tooLarge = false;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        if (n > maxBytes - out.size()) {
            tooLarge = true;
            break;
        }
        out.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    const bool failed = std::ferror(f) != 0;
    const int readError = errno;
    std::fclose(f);
    if (tooLarge) {
        why = "it holds more than " + std::to_string(maxBytes) + " bytes";
    } else if (failed) {
        why = Why(readError);   // a folder opens as a stream here and fails at the first read
    } else {
        return true;
    }
    out.clear();
    return false;
}

}  // namespace zuno
