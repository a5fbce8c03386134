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

std::map<std::string, Layout> ReadManifest(const std::string& file, Log& log) {
    std::map<std::string, Layout> out;
    std::ifstream in(file);
    if (!in) return out;
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("pictures") || !j["pictures"].is_array()) {
        log.Error(file + ": expected an object with a \"pictures\" array");
        return out;
    }
    for (auto& p : j["pictures"]) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) continue;
        Layout l;
        if (p.contains("pivot") && p["pivot"].is_array() && p["pivot"].size() == 2 && p["pivot"][0].is_number() &&
            p["pivot"][1].is_number())
            l.pivot = {p["pivot"][0].get<float>(), p["pivot"][1].get<float>()};
        if (p.contains("pixelsPerUnit") && p["pixelsPerUnit"].is_number() && p["pixelsPerUnit"].get<float>() > 0)
            l.pixelsPerUnit = p["pixelsPerUnit"].get<float>();
        out[p["name"].get<std::string>()] = l;
    }
    return out;
}

}  // namespace

void AddSpriteFolder(Engine& engine, const std::string& folder) {
    // Manifests by sub-folder ("" for the folder itself, "study" for art/study/), read once.
    auto manifests = std::make_shared<std::map<std::string, std::map<std::string, Layout>>>();
    (*manifests)[""] = ReadManifest(folder + "/manifest.json", engine.log);
    Engine* e = &engine;
    engine.assets.AddResolver([e, folder, manifests](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        if (type != std::type_index(typeid(Sprite))) return nullptr;
        const std::string file = AssetFile(folder, name, ".png");
        if (file.empty()) return nullptr;
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto tex = DecodeImage(bytes.data(), bytes.size(), kLargestSide, error);
        if (!tex) {
            e->log.Error(file + ": " + error);
            return nullptr;
        }
        const std::size_t slash = name.find('/');
        const std::string sub = slash == std::string::npos ? "" : name.substr(0, slash);
        const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        auto m = manifests->find(sub);
        if (m == manifests->end()) m = manifests->emplace(sub, ReadManifest(folder + "/" + sub + "/manifest.json", e->log)).first;
        Layout l;
        if (auto it = m->second.find(base); it != m->second.end()) l = it->second;
        tex->name = name;
        return std::make_shared<Sprite>(tex, Rect{0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())},
                                        l.pivot, l.pixelsPerUnit);
    });
}

}  // namespace zuno
