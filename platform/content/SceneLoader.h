// Builds a scene from its data file. The whole scene is built detached: on any fault the
// result is empty and `error` names the file, the node, the component and the field, so
// that the caller stays where it was.
//
// File format (JSON):
//   { "name": "Main Menu",
//     "nodes": [ { "name": "Root", "active": true,
//                  "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                  "components": [ { "type": "MainMenu", "fields": { "bgm": "house-music" } } ],
//                  "children": [ ... ] } ] }
// "include": ["Other"] (optional, top level) builds the nodes of content/scenes/Other.json
// first, as if they stood at the start of "nodes" (shared process-wide objects).
// References are node paths ("/Root/Child"), or {"node": path, "index": k} for the k-th
// component of the field's kind on that node; assets are names in the asset registry.
// An unknown component type or field names the fix: where types are registered (and a
// registered name close to it), or the fields the type has.
// Depends on the scene, the component registry and the asset registry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/scene/Scene.h"

namespace zuno {

class SceneLoader {
public:
    // Scenes are built for `host` (the engine that will run them).
    SceneLoader(SceneHost& host, Assets& assets, std::string sceneDir)
        : host_(host), assets_(assets), dir_(std::move(sceneDir)) {}
    // The file of a scene name: <sceneDir>/<name>.json
    std::string FileOf(const std::string& sceneName) const;
    // `alsoInclude` names scene files whose nodes go first, unless the scene includes them itself.
    std::unique_ptr<Scene> Load(const std::string& sceneName, std::string& error,
                                const std::vector<std::string>& alsoInclude = {});
    // Builds a scene from the text of a scene file; `file` only names it in errors.
    std::unique_ptr<Scene> LoadText(const std::string& text, const std::string& file, std::string& error,
                                    const std::vector<std::string>& alsoInclude = {});
    // Builds a scene from already parsed data; `file` only names it in errors.
    std::unique_ptr<Scene> Build(const nlohmann::json& data, const std::string& file, std::string& error,
                                 const std::vector<std::string>& alsoInclude = {});

private:
    bool ReadFile(const std::string& sceneName, nlohmann::json& out, std::string& error) const;
    static bool Parse(const std::string& text, const std::string& file, nlohmann::json& out, std::string& error);
    SceneHost& host_;
    Assets& assets_;
    std::string dir_;
};

}  // namespace zuno
