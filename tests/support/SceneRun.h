// One scene of a content folder run headless as the runner runs it, for the frame benchmark
// and the steady-frame allocation test: the app with its facilities, the title's catalogue
// answered from the catalogue sample (no network), the scene loaded and run until it
// settles. Also the names of the scenes a child can be in (every scene file except the parts
// that other scenes include and the process-wide services).
// Header-only; the program defines nothing: the content and sample folders are arguments.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/App.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/services/RecordingUrlOpener.h"
#include "platform/services/Vibration.h"

namespace zuno::test {

// Every scene file's name in a content folder, in name order.
inline std::vector<std::string> AllSceneNames(const std::string& content) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(content + "/scenes"))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The scenes a child can be in: every scene but the included parts and the services.
inline std::vector<std::string> PlayableSceneNames(const std::string& content) {
    const std::vector<std::string> all = AllSceneNames(content);
    std::set<std::string> parts{app::kServicesScene};
    for (const std::string& name : all) {
        std::ifstream in(content + "/scenes/" + name + ".json");
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        if (!scene.is_object()) continue;
        for (const auto& part : scene.value("include", nlohmann::json::array()))
            if (part.is_string()) parts.insert(part.get<std::string>());
    }
    std::vector<std::string> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const std::string& n) { return !parts.count(n); });
    return out;
}

class SceneRun {
public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr const char* kCatalog = "http://127.0.0.1:8765";

    // `sample`: the built catalogue sample (catalog.json and the icons' PNGs); `gate`: the
    // parental gate on, as in the games.
    SceneRun(const std::string& content, const std::string& sample, const std::string& scene, bool gate = false) {
        app::Settings settings;
        settings.headless = true;
        settings.gate = gate;
        settings.scene = scene;
        settings.catalog = kCatalog;
        settings.contentDir = content;
        app_ = std::make_unique<app::App>(settings);
        Engine& engine = app_->GetEngine();
        engine.log.SetEcho(false);
        FakeHttpClient* http = InstallFakeHttp(engine);
        InstallRecordingUrlOpener(engine);
        InstallRecordingVibration(engine);
        const std::filesystem::path dir(sample);
        http->Answer(std::string(kCatalog) + "/game", FakeAnswer::Ok(Read(dir / "catalog.json")));
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".png")
                http->Answer(std::string(kCatalog) + "/container/game/download/" + e.path().filename().string(),
                             FakeAnswer::Ok(Read(e.path())));
        app_->Start();
    }

    Engine& GetEngine() { return app_->GetEngine(); }
    void Frame() { app_->GetEngine().Frame(kFrame); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
    }
    // Whether the scene asked for is the one running.
    bool Loaded(const std::string& scene) {
        Scene* live = GetEngine().CurrentScene();
        return live && live->Name() == scene;
    }

private:
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<app::App> app_;
};

}  // namespace zuno::test
