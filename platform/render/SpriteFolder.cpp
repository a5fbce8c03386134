/*
 * Builds sprites by two routes that share the same steps: AssetFile checks the name, ReadPicture
 * decodes the file, Split finds which manifest applies, and MakeSprite joins picture and layout.
 * ReadSprite reads the manifest on each call and reports through its error text. The resolver
 * added by AddSpriteFolder keeps manifests in a map shared between its calls and reports to the
 * engine's log. A null picture with an empty error means the file did not open: ReadSprite turns
 * that into an error, while the resolver stays silent.
 */
#include "platform/render/SpriteFolder.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/Texture.h"

namespace zuno {

namespace {

struct Layout {
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

constexpr int kLargestSide = 4096;   // pixels: the largest picture the game ships

// An absent manifest is not an error: the map stays empty and each picture gets the default
// layout.
std::map<std::string, Layout> ReadManifest(const std::string& file, std::string& error) {
    std::map<std::string, Layout> out;
    std::ifstream in(file);
    if (!in) return out;
    // Parsing with exceptions off yields a discarded value for malformed text, which the next test
    // catches together with a wrong shape.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("pictures") || !j["pictures"].is_array()) {
        error = file + ": expected an object with a \"pictures\" array";
        return out;
    }
    for (auto& p : j["pictures"]) {
        // An entry without a usable name is skipped, while a bad pivot or scale merely keeps its
        // default, so one faulty entry does not cost the others their layout.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) continue;
        Layout l;
        if (p.contains("pivot") && p["pivot"].is_array() && p["pivot"].size() == 2 && p["pivot"][0].is_number() &&
            p["pivot"][1].is_number())
            l.pivot = {p["pivot"][0].get<float>(), p["pivot"][1].get<float>()};
        if (p.contains("pixelsPerUnit") && p["pixelsPerUnit"].is_number() && p["pixelsPerUnit"].get<float>() > 0)
            l.pixelsPerUnit = p["pixelsPerUnit"].get<float>();
        // When a name is listed twice, the later entry wins.
        out[p["name"].get<std::string>()] = l;
    }
    return out;
}

std::map<std::string, Layout> ReadManifest(const std::string& file, Log& log) {
    std::string error;
    auto out = ReadManifest(file, error);
    if (!error.empty()) log.Error(error);
    return out;
}

// The picture's file and texture; empty with `error` when it is there but broken.
std::shared_ptr<Texture> ReadPicture(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = DecodeImage(bytes.data(), bytes.size(), kLargestSide, error);
    // The decoder's text knows nothing of the file, so the path is put in front.
    if (!tex) error = file + ": " + error;
    return tex;
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> tex, const std::string& name, const Layout& l) {
    tex->name = name;
    // The size must be read before the texture is moved into the sprite, since the pointer is
    // empty afterwards.
    const Rect whole{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    return std::make_shared<Sprite>(std::move(tex), whole, l.pivot, l.pixelsPerUnit);
}

// "study/desk": sub-folder "study", base name "desk"; "click": "", "click".
std::pair<std::string, std::string> Split(const std::string& name) {
    // Splits at the first slash, so "a/b/c" becomes "a" and "b/c", and the manifest of "a" is
    // searched for "b/c".
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash), name.substr(slash + 1)};
}

}  // namespace

std::shared_ptr<Sprite> ReadSprite(const std::string& folder, const std::string& name, std::string& error) {
    const std::string file = AssetFile(folder, name, ".png");
    if (file.empty()) {
        error = "\"" + name + "\" is not a picture name";
        return nullptr;
    }
    auto tex = ReadPicture(file, error);
    if (!tex) {
        if (error.empty()) error = "cannot read " + file;
        return nullptr;
    }
    const auto [sub, base] = Split(name);
    // A malformed manifest fills error, yet the sprite is still returned with the default layout;
    // success is told by the pointer, not by an empty text.
    const auto layouts = ReadManifest(folder + (sub.empty() ? "" : "/" + sub) + "/manifest.json", error);
    Layout l;
    if (auto it = layouts.find(base); it != layouts.end()) l = it->second;
    return MakeSprite(std::move(tex), name, l);
}

void AddSpriteFolder(Engine& engine, const std::string& folder) {
    // Manifests by sub-folder ("" for the folder itself, "study" for art/study/), read once.
    auto manifests = std::make_shared<std::map<std::string, std::map<std::string, Layout>>>();
    (*manifests)[""] = ReadManifest(folder + "/manifest.json", engine.log);
    Engine* e = &engine;
    engine.assets.AddResolver([e, folder, manifests](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        if (type != std::type_index(typeid(Sprite))) return nullptr;
        const std::string file = AssetFile(folder, name, ".png");
        if (file.empty()) return nullptr;
        std::string error;
        auto tex = ReadPicture(file, error);
        if (!tex) {
            if (!error.empty()) e->log.Error(error);
            return nullptr;   // a missing file is not ours: another resolver may have it
        }
        const auto [sub, base] = Split(name);
        auto m = manifests->find(sub);
        // The result is kept even when it is empty, so a missing or broken manifest is not read
        // again and its error is logged once.
        if (m == manifests->end()) m = manifests->emplace(sub, ReadManifest(folder + "/" + sub + "/manifest.json", e->log)).first;
        Layout l;
        if (auto it = m->second.find(base); it != m->second.end()) l = it->second;
        return MakeSprite(std::move(tex), name, l);
    });
}

}  // namespace zuno
