/*
 * Keeps the settings text in one file, read whole by Load and replaced whole by Save. Load rules
 * out a missing path, anything but a regular file and an oversized file before it opens it. Save
 * runs in a fixed order: folder, temporary file, write, sync, close, rename. A failure at one step
 * ends the save with a reason in `error`, and the old file is left as it was until the rename.
 */
#include "platform/backend/native/FileSettingsStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zuno {

namespace fs = std::filesystem;

SettingsStore::Loaded FileSettingsStore::Load(std::string& text, std::string& error) {
    std::error_code ec;
    const auto status = fs::status(file_, ec);
    if (ec || status.type() == fs::file_type::not_found) return Loaded::Missing;
    if (status.type() != fs::file_type::regular) {
        error = file_ + " is not a file";
        return Loaded::Failed;
    }
    // The size is checked before reading, so an oversized file never fills memory; exactly
    // kMaxBytes still passes.
    const auto size = fs::file_size(file_, ec);
    if (ec || size > kMaxBytes) {
        error = ec ? file_ + ": " + ec.message() : file_ + " is larger than " + std::to_string(kMaxBytes) + " bytes";
        return Loaded::Failed;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        error = file_ + ": " + std::strerror(errno);
        return Loaded::Failed;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return Loaded::Ok;
}

bool FileSettingsStore::Save(const std::string& text, std::string& error) {
    std::error_code ec;
    const fs::path file(file_);
    // A bare file name has no parent and skips this, leaving `ec` clear; a folder that already
    // exists is no error.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // A fresh file of a name nobody could have guessed, made here and now (mkstemp creates it
    // exclusively: a link or a file already at that name is never written through).
    std::string temporary = file_ + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = file_ + ": no temporary file could be made beside it: " + std::strerror(errno);
        return false;
    }
    bool written = true;
    // write may take less than it was given: of 1000 bytes it may take 600, then `at` is 600 and
    // the next call offers the other 400. An interrupted call is repeated from the same place.
    // Empty text skips the loop and saves an empty file.
    for (std::size_t at = 0; written && at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) at += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that the settings' name never moves to data not yet on disk.
    written = written && ::fsync(fd) == 0;
    const int writeError = errno;
    // close stands first in the condition, so the descriptor is released after a failed write too.
    written = ::close(fd) == 0 && written;
    if (!written) {
        error = temporary + ": could not be written: " + std::strerror(writeError ? writeError : errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The temporary file lies in the same folder, since rename cannot cross file systems.
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        error = file_ + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string DefaultSettingsFile(const char* xdgConfigHome, const char* home) {
    // A relative value is passed over: "conf" with home "/home/a" gives
    // "/home/a/.config/zuno/settings.json".
    if (xdgConfigHome && *xdgConfigHome == '/') return std::string(xdgConfigHome) + "/zuno/settings.json";
    if (home && *home) return std::string(home) + "/.config/zuno/settings.json";
    return {};
}

}  // namespace zuno
