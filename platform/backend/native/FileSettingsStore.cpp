/*
 * Reads and replaces one settings file, reporting failures as text rather than exceptions. Load
 * tells a missing file from an unusable one; Save puts the new text in place only after it is
 * completely written.
 */
#include "platform/backend/native/FileSettingsStore.h"

#include <cerrno>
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
    const auto size = fs::file_size(file_, ec);
    // Checked before reading, so an oversized file is never pulled into memory; exactly kMaxBytes
    // is still accepted.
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
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // In the same folder, so the rename stays within one file system and replaces the old file in
    // one step.
    const fs::path temporary = file_ + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered text out now, so that a full disk shows in the stream's state before the
        // old file is replaced.
        out.flush();
        if (!out) {
            error = temporary.string() + ": could not be written";
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        error = file_ + ": " + ec.message();
        // Reuses ec, so the message has to be built first.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::string DefaultSettingsFile(const char* xdgConfigHome, const char* home) {
    // A relative value is ignored: "conf" with home "/home/u" gives
    // "/home/u/.config/zuno/settings.json".
    if (xdgConfigHome && *xdgConfigHome == '/') return std::string(xdgConfigHome) + "/zuno/settings.json";
    if (home && *home) return std::string(home) + "/.config/zuno/settings.json";
    return {};
}

}  // namespace zuno
