// Decoding the first scene's pictures and sounds on worker threads while the window opens:
// the first frame then only takes them over (Assets::Prepare) instead of decoding them one
// after the other on the main thread.
#include <fstream>
#include <future>
#include <set>

#include <nlohmann/json.hpp>

#include "app/common/App.h"
#include "platform/audio/Audio.h"
#include "platform/render/SpriteFolder.h"
#include "platform/render/Texture.h"

namespace zuno::app {

namespace {

using Json = nlohmann::json;

bool Exists(const std::string& path) { return !path.empty() && std::ifstream(path).good(); }

// Every string of a scene file and of the files it includes.
void Strings(const std::string& sceneDir, const std::string& scene, std::set<std::string>& seen,
             std::set<std::string>& out) {
    if (!seen.insert(scene).second) return;
    std::ifstream in(sceneDir + "/" + scene + ".json");
    const Json j = in ? Json::parse(in, nullptr, false) : Json();
    if (j.is_discarded() || !j.is_object()) return;   // the scene loader says what is wrong
    if (j.contains("include") && j["include"].is_array())
        for (auto& i : j["include"])
            if (i.is_string()) Strings(sceneDir, i.get<std::string>(), seen, out);
    std::vector<const Json*> todo{&j};
    while (!todo.empty()) {
        const Json* v = todo.back();
        todo.pop_back();
        if (v->is_string()) out.insert(v->get<std::string>());
        else if (v->is_structured())
            for (auto& c : *v) todo.push_back(&c);
    }
}

}  // namespace

void App::DecodeAhead() {
    const std::string first = settings_.scene.empty() ? kTitleScene : settings_.scene;
    std::set<std::string> seen, names;
    Strings(contentDir_ + "/scenes", first, seen, names);
    if (first != kTitleScene) Strings(contentDir_ + "/scenes", kServicesScene, seen, names);
    Assets& assets = engine_->assets;
    const std::string art = contentDir_ + "/art", sounds = contentDir_ + "/sounds";
    for (const std::string& name : names) {
        if (Exists(AssetFile(art, name, ".png"))) {
            assets.Prepare(name, typeid(Sprite), std::async(std::launch::async, [art, name]() -> std::shared_ptr<Asset> {
                               std::string error;
                               return ReadSprite(art, name, error);
                           }).share());
        }
        if (Exists(AssetFile(sounds, name, ".ogg")) || Exists(AssetFile(sounds, name, ".wav"))) {
            assets.Prepare(name, typeid(AudioClip), std::async(std::launch::async, [sounds, name]() -> std::shared_ptr<Asset> {
                               std::string error;
                               return ReadClip(sounds, name, error);
                           }).share());
        }
    }
}

}  // namespace zuno::app
