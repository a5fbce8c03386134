// Lets an asset registry load assets of one kind from a folder of JSON files:
// asset "<name>" of type T is parsed from "<folder>/<name>.json" by
// T::Parse(json, assets, error). A missing file is not an error (another resolver may have
// the name); a file that is there but broken writes one error line naming it.
// Depends on the asset registry, the log and nlohmann-json.
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Log.h"

namespace zuno {

// `what` names the kind in error lines ("sprite library", "item").
// Parsing reads other assets from `assets` (a library's pictures); errors go to `log`.
template <class T> void AddJsonFolder(Assets& assets, Log& log, const std::string& folder, const char* what) {
    Assets* a = &assets;
    Log* l = &log;
    assets.AddResolver([a, l, folder, what](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        if (type != std::type_index(typeid(T))) return nullptr;
        const std::string path = AssetFile(folder, name, ".json");
        if (path.empty()) return nullptr;
        std::ifstream in(path);
        if (!in) return nullptr;   // not ours: another resolver may have it
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        std::string error = "not valid JSON";
        std::shared_ptr<T> asset = j.is_discarded() ? nullptr : T::Parse(j, *a, error);
        if (!asset) l->Error(std::string(what) + " \"" + name + "\": " + path + ": " + error);
        return asset;
    });
}

}  // namespace zuno
