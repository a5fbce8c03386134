// Content packs for the browser: which files of the content folder each scene needs and in
// which pack they travel. The first scenes (the title and the process-wide services) and the
// files every scene reads (the fonts, the main picture manifest) make the "boot" pack; every
// other scene gets a pack of its own with what only it names; what two or more of them name,
// or none does, goes into the "shared" pack, which every scene outside the boot pack loads.
// A scene names a file through its strings: an asset name ("curtain", "study/desk") that is a
// picture, sound, animation controller, sprite library or item asset of the folder, and its
// "include" list; those data files are followed in turn, and a room's picture brings its
// room's picture manifest. So a new room gets its pack without anyone listing its files.
// Pack file: "ZPK1", a 32-bit little-endian index length, the index as JSON
// ({"files": [{"path", "size"}]}, paths relative to the content folder), then the files.
// Depends on nlohmann-json and the standard library.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zuno::packer {

struct Plan {
    std::map<std::string, std::vector<std::string>> packs;    // pack name -> files (content-relative)
    std::map<std::string, std::vector<std::string>> scenes;   // scene name -> packs it needs, besides boot
};

constexpr const char* kBootPack = "boot";
constexpr const char* kSharedPack = "shared";

// The pack of a scene outside the boot pack: its name in lower case, other characters as '-'.
std::string PackName(const std::string& scene);

// Plans the packs of the content folder `root`, whose files are `files` (relative paths);
// `first` are the scenes of the boot pack. False with `error` set for a broken scene or data
// file, or a first scene that is missing.
bool MakePlan(const std::string& root, const std::set<std::string>& files, const std::vector<std::string>& first,
              Plan& plan, std::string& error);

// A whole file into `out`; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
// Reads the files (relative to `root`) into (path, contents) pairs.
bool ReadFiles(const std::string& root, const std::vector<std::string>& files,
               std::vector<std::pair<std::string, std::string>>& out, std::string& error);
// One pack of (path, contents) pairs, as bytes.
std::string MakePack(const std::vector<std::pair<std::string, std::string>>& files);

// Reads a pack back into (path, contents) pairs; false with `error` for a damaged pack.
bool ReadPack(const std::string& bytes, std::vector<std::pair<std::string, std::string>>& files, std::string& error);

// A short stable fingerprint of some bytes (12 hex digits), for file names that change with
// their contents.
std::string Fingerprint(const std::string& bytes);

}  // namespace zuno::packer
