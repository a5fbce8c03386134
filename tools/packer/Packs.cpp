/*
 * Decides which content pack each game file goes into, and turns packs into bytes and back.
 * MakePlan has a Walker follow the names found in JSON files, starting from scenes: what the first
 * scenes need goes into the boot pack, and the rest is split between packs for a single scene and
 * a shared one. ReadFiles loads a list of files as path and body pairs, MakePack joins such pairs
 * into one string, and ReadPack takes that string apart again.
 */
#include "tools/packer/Packs.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace zuno::packer {

namespace {

using Json = nlohmann::json;

// An asset name as the game's asset folders take it: one or two parts of letters, digits,
// '-' and '_' ("click", "study/desk").
bool IsAssetName(const std::string& s) {
    int parts = 1;
    if (s.empty() || s.front() == '/' || s.back() == '/') return false;
    for (char c : s) {
        if (c == '/') {
            // A second slash would make a third part: "a/b/c" stops here.
            if (++parts > 2) return false;
            continue;
        }
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return s.find("//") == std::string::npos;
}

// Only these files are opened and searched for further names; others are leaves.
bool IsData(const std::string& path) { return path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0; }

// Finds the files reachable from a starting file. It keeps references to the root and the file
// set, so both must outlive it.
class Walker {
public:
    Walker(const std::string& root, const std::set<std::string>& files) : root_(root), files_(files) {}

    // Every file that `start` needs, itself included.
    bool Closure(const std::string& start, std::set<std::string>& out, std::string& error) {
        std::vector<std::string> todo{start};
        while (!todo.empty()) {
            const std::string f = todo.back();
            todo.pop_back();
            // Inserting before reading ends cycles, such as two scenes that include each other.
            // Files already in `out` count as done, so calls that share one set do not walk them
            // again.
            if (!out.insert(f).second || !IsData(f)) continue;
            std::string text;
            if (!ReadFile(root_ + "/" + f, text)) {
                error = root_ + "/" + f + ": cannot be read";
                return false;
            }
            // With exceptions switched off, bad JSON comes back as a discarded value, which is
            // turned into an error naming the file.
            const Json j = Json::parse(text, nullptr, false);
            if (j.is_discarded()) {
                error = root_ + "/" + f + ": not valid JSON";
                return false;
            }
            const bool scene = f.rfind("scenes/", 0) == 0;
            // Includes need their own step because Named does not look in "scenes/". An include
            // with no file in the set is skipped without an error.
            if (scene && j.is_object() && j.contains("include") && j["include"].is_array())
                for (auto& inc : j["include"])
                    if (inc.is_string()) {
                        const std::string file = "scenes/" + inc.get<std::string>() + ".json";
                        if (files_.count(file)) todo.push_back(file);
                    }
            Strings(j, todo);
        }
        return true;
    }

private:
    // Goes through nested values to every depth. Object keys are not looked at, so a name used
    // only as a key pulls in nothing.
    void Strings(const Json& j, std::vector<std::string>& todo) const {
        if (j.is_string()) {
            Named(j.get<std::string>(), todo);
        } else if (j.is_array() || j.is_object()) {
            for (auto& v : j) Strings(v, todo);
        }
    }
    // Any string may be an asset name, so the file set decides: text that matches no file is
    // ignored.
    void Named(const std::string& name, std::vector<std::string>& todo) const {
        if (!IsAssetName(name)) return;
        static const char* kinds[][2] = {{"art/", ".png"},       {"sounds/", ".ogg"}, {"sounds/", ".wav"},
                                         {"anim/", ".json"},     {"spritelib/", ".json"}, {"items/", ".json"}};
        // No stop at the first match: one name may stand for a picture and a sound alike, and then
        // both are needed.
        for (auto& k : kinds) {
            const std::string file = std::string(k[0]) + name + k[1];
            if (!files_.count(file)) continue;
            todo.push_back(file);
            const std::size_t slash = name.find('/');
            // A picture in a subfolder brings that folder's manifest along: "study/desk" adds
            // art/study/desk.png and, if present, art/study/manifest.json. The top-level
            // art/manifest.json is put in the boot pack by MakePlan.
            if (std::string(k[0]) == "art/" && slash != std::string::npos) {
                const std::string manifest = "art/" + name.substr(0, slash) + "/manifest.json";
                if (files_.count(manifest)) todo.push_back(manifest);
            }
        }
    }

    const std::string& root_;
    const std::set<std::string>& files_;
};

// Lowest byte first, whatever the machine's own order: 300 is written as 2C 01 00 00. ReadPack
// relies on this order.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Lowers ASCII letters and makes each run of other characters one dash, with none at either end:
// "Study Desk_2" gives "study-desk-2". A name with no letter or digit gives "scene".
std::string PackName(const std::string& scene) {
    std::string out;
    for (char c : scene) {
        if (c >= 'A' && c <= 'Z') out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out.push_back(c);
        else if (!out.empty() && out.back() != '-') out.push_back('-');
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.empty() ? "scene" : out;
}

// `plan` is replaced only after every file has been walked, so a failure leaves it as it was.
// Going through sorted sets makes the order within each pack repeatable.
bool MakePlan(const std::string& root, const std::set<std::string>& files, const std::vector<std::string>& first,
              Plan& plan, std::string& error) {
    Walker walker(root, files);
    std::set<std::string> boot;
    for (auto& f : files)
        if (f.rfind("fonts/", 0) == 0 || f == "art/manifest.json") boot.insert(f);
    for (auto& s : first) {
        const std::string file = "scenes/" + s + ".json";
        if (!files.count(file)) {
            error = "the first scene \"" + s + "\" has no file " + file;
            return false;
        }
        // All first scenes add to the same set, so what they have in common is kept once.
        if (!walker.Closure(file, boot, error)) return false;
    }
    // Who needs each file outside the boot pack.
    std::map<std::string, std::set<std::string>> users;
    std::map<std::string, std::set<std::string>> needs;
    for (auto& f : files) {
        if (f.rfind("scenes/", 0) != 0 || !IsData(f) || boot.count(f)) continue;
        // Strips the 7 characters of "scenes/" and the 5 of ".json": "scenes/kitchen.json" gives
        // "kitchen".
        const std::string scene = f.substr(7, f.size() - 7 - 5);
        std::set<std::string> closure;
        if (!walker.Closure(f, closure, error)) return false;
        // A scene's own file is in its closure, so a scene that another one includes has two users
        // and lands in the shared pack.
        for (auto& c : closure)
            if (!boot.count(c)) users[c].insert(scene);
        needs[scene] = std::move(closure);
    }
    plan = {};
    for (auto& f : boot) plan.packs[kBootPack].push_back(f);
    bool shared = false;
    for (auto& f : files) {
        if (boot.count(f)) continue;
        // Exactly one user puts the file in that scene's pack. Files with several users, and those
        // no walk reached, go to the shared pack.
        auto u = users.find(f);
        if (u != users.end() && u->second.size() == 1) {
            plan.packs[PackName(*u->second.begin())].push_back(f);
        } else {
            plan.packs[kSharedPack].push_back(f);
            shared = true;
        }
    }
    for (auto& [scene, closure] : needs) {
        std::set<std::string> packs;
        for (auto& c : closure)
            if (!boot.count(c)) {
                // The lookup cannot fail: the loop above recorded a user for each closure file
                // outside boot. A single user must be this very scene.
                auto u = users.find(c);
                packs.insert(u->second.size() == 1 ? PackName(scene) : kSharedPack);
            }
        // Added even when the closure takes nothing from it, since the shared pack also holds
        // files that no scene names.
        if (shared) packs.insert(kSharedPack);
        plan.scenes[scene].assign(packs.begin(), packs.end());
    }
    // An empty list: the boot pack already has all that a first scene needs.
    for (auto& s : first) plan.scenes[s] = {};
    return true;
}

// Appends to `out` in the order given; after a failure the files read so far remain there.
bool ReadFiles(const std::string& root, const std::vector<std::string>& files,
               std::vector<std::pair<std::string, std::string>>& out, std::string& error) {
    for (auto& f : files) {
        std::string body;
        if (!ReadFile(root + "/" + f, body)) {
            error = root + "/" + f + ": cannot be read";
            return false;
        }
        out.emplace_back(f, std::move(body));
    }
    return true;
}

// Layout: 4 bytes "ZPK1", 4 bytes of index length, the JSON index, then the bodies end to end. The
// index stores sizes but no offsets, so bodies must follow in index order. A 300-byte index puts
// the first body at byte 308.
std::string MakePack(const std::vector<std::pair<std::string, std::string>>& files) {
    Json index = {{"files", Json::array()}};
    for (auto& [path, body] : files) index["files"].push_back({{"path", path}, {"size", body.size()}});
    const std::string head = index.dump();
    std::string bytes = "ZPK1";
    PutU32(bytes, static_cast<std::uint32_t>(head.size()));
    bytes += head;
    for (auto& f : files) bytes += f.second;
    return bytes;
}

// On failure `files` may already hold the entries before the bad one, so use it only after true.
bool ReadPack(const std::string& bytes, std::vector<std::pair<std::string, std::string>>& files, std::string& error) {
    if (bytes.size() < 8 || bytes.compare(0, 4, "ZPK1") != 0) {
        error = "not a content pack";
        return false;
    }
    std::uint32_t length = 0;
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended into the
    // higher bits.
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 + i])) << (8 * i);
    if (length > bytes.size() - 8) {
        error = "the index runs past the end";
        return false;
    }
    const Json index = Json::parse(bytes.substr(8, length), nullptr, false);
    if (index.is_discarded() || !index.contains("files") || !index["files"].is_array()) {
        error = "the index is not readable";
        return false;
    }
    std::size_t at = 8 + length;
    for (auto& f : index["files"]) {
        // The unsigned test refuses negative and fractional sizes before the conversion.
        if (!f.contains("path") || !f["path"].is_string() || !f.contains("size") || !f["size"].is_number_unsigned()) {
            error = "an index entry without path and size";
            return false;
        }
        const std::size_t size = f["size"].get<std::size_t>();
        // `at` never passes the end, so the subtraction cannot wrap; writing at + size instead
        // could overflow with a huge size.
        if (size > bytes.size() - at) {
            error = f["path"].get<std::string>() + " runs past the end";
            return false;
        }
        files.emplace_back(f["path"].get<std::string>(), bytes.substr(at, size));
        at += size;
    }
    return true;
}

std::string Fingerprint(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ULL;   // 64-bit FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Takes the top 48 bits as 12 hex digits, highest first: the shifts run from 60 down to 16,
    // and the low 16 bits are left out.
    for (int i = 0; i < 12; ++i) out.push_back(digits[(h >> (60 - 4 * i)) & 0xF]);
    return out;
}

}  // namespace zuno::packer
