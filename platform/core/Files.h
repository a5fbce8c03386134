// Whole files read and written with every failure seen: a write that the disk refuses (full,
// read-only, /dev/full) is an error naming the file, never an empty file taken for a good
// one; a read stops at a limit instead of following a file without end (/dev/zero).
// Depends on the C library's stdio only.
#pragma once

#include <cstddef>
#include <string>

namespace zuno {

// Writes `size` bytes to `path` (made or emptied first); false with `error` ("cannot write
// PATH: WHY") when opening, writing or closing fails.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size, std::string& error);
inline bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    return WriteWholeFile(path, bytes.data(), bytes.size(), error);
}

// Reads all of `path` into `out`; false with `why` (the reason alone, for the caller to say
// which file it was) when it cannot be opened or read (a folder among them), or when it holds
// more than `maxBytes`.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& why);

}  // namespace zuno
