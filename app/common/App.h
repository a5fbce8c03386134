// The app on an engine: installs the facilities, registers every component class, points
// the asset registry and the scene loader at the content, and names the first scene.
// Each target (headless runner, desktop, web) makes one App and then drives its frames.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/common/Settings.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/ScenePacks.h"
#include "platform/engine/Engine.h"
#include "title/CatalogAddress.h"

namespace zuno::app {

constexpr const char* kTitleScene = "Title";
// The process-wide objects the title scene brings (audio service, touch effects); a run
// that starts in another scene gets them too.
constexpr const char* kServicesScene = "Services";

class App {
public:
    explicit App(const Settings& settings);
    ~App();

    Engine& GetEngine() { return *engine_; }
    const Settings& GetSettings() const { return settings_; }
    const std::string& ContentDir() const { return contentDir_; }
    // Checks the catalogue address, reads the grown-ups' settings (from the SettingsStore the
    // entry point installed, if any) and applies them to the devices installed by then, then
    // asks for the first scene (the title scene unless the settings name another); it loads
    // in the first frame.
    void Start();
    // Starts decoding the first scene's pictures and sounds on a few worker threads; the
    // first frame takes them over. Call it before anything slow that the first frame waits
    // for (opening the window).
    void DecodeAhead();

private:
    Settings settings_;
    std::string contentDir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneLoader> loader_;
    CatalogConfig catalog_;
    bool firstLoad_ = true;
    std::vector<std::thread> decoders_;   // DecodeAhead's workers, joined when the app goes
};

// Every component class a scene may name, registered once per process.
void RegisterTypes();
// The engine's facilities that every target shares, installed on a fresh engine; each entry
// point then installs its devices (HTTP, opening addresses, vibration, drawing, sound out).
void InstallFacilities(Engine& engine, const Settings& settings, const std::string& contentDir);
// The browser's content packs: the boot pack is in, the others are fetched by `fetcher` before
// the scenes that need them start (contentDir/packs.json names them).
ScenePacks& InstallScenePacks(Engine& engine, PackFetcher& fetcher, const std::string& contentDir);
// The devices of the headless runner: real HTTP, recorded addresses and vibrations.
void InstallHeadlessDevices(Engine& engine);
// Keeps the grown-ups' settings in this file (the desktop game, or the runner's --settings).
void InstallSettingsFile(Engine& engine, const std::string& file);

}  // namespace zuno::app
