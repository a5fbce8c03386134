#include "app/common/App.h"

#include <sys/stat.h>

#include <memory>
#include <random>
#include <vector>

#include "core/FpsCounter.h"
#include "core/GrownUpSettings.h"

namespace zuno::app {

namespace {

// With --show-fps: switches on the frame-rate label of every scene that carries one (the
// scenes keep it switched off).
class ShowFps : public System {
public:
    void Input(Engine& engine) override {
        Scene* scene = engine.CurrentScene();
        if (!scene || scene->Serial() == seen_) return;
        seen_ = scene->Serial();
        std::vector<Node*> labels;
        scene->Visit([&](Node& n) {
            if (n.Get<FpsCounter>()) labels.push_back(&n);
        });
        for (Node* n : labels)
            for (Node* p = n; p; p = p->Parent()) p->SetActive(true);
    }

private:
    int seen_ = 0;
};
bool IsDir(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The content root: the setting, else the build's content folder, else the sources'.
std::string FindContent(const Settings& s) {
    if (!s.contentDir.empty()) return s.contentDir;
#ifdef ZUNO_BUILD_CONTENT_DIR
    if (IsDir(ZUNO_BUILD_CONTENT_DIR "/scenes")) return ZUNO_BUILD_CONTENT_DIR;
#endif
#ifdef ZUNO_SOURCE_CONTENT_DIR
    return ZUNO_SOURCE_CONTENT_DIR;
#else
    return "content";
#endif
}
}  // namespace

App::App(const Settings& settings) : settings_(settings), contentDir_(FindContent(settings)) {
    RegisterTypes();
    engine_ = std::make_unique<Engine>();
    engine_->random.Seed(settings_.seed);
    loader_ = std::make_unique<SceneLoader>(*engine_, engine_->assets, contentDir_ + "/scenes");
    engine_->SetSceneSource([this](const std::string& name, std::string& error) {
        std::vector<std::string> extra;
        if (firstLoad_ && name != kTitleScene) extra.push_back(kServicesScene);
        firstLoad_ = false;
        return loader_->Load(name, error, extra);
    });
    InstallFacilities(*engine_, settings_, contentDir_);
    if (settings_.showFps) engine_->AddSystem(engine_->Own(std::make_unique<ShowFps>()));
}

App::~App() {
    for (std::thread& t : decoders_) t.join();   // the decoders finish their queue first
    engine_.reset();
}

void App::Start() {
    const std::string address = settings_.catalog.empty() ? ZUNO_DEFAULT_CATALOG : settings_.catalog;
    std::string error;
    if (!CheckCatalogAddress(address, catalog_.baseAddress, error)) {
        engine_->log.Error(error);
        catalog_.baseAddress.clear();
    }
    engine_->Provide<CatalogConfig>(&catalog_);
    // The grown-ups' settings, from the store the entry point installed (none: for this run).
    // The gate starts off in the headless runner, so scripts open store pages at once.
    GrownUpChoices defaults;
    defaults.gate = !settings_.headless;
    GrownUpSettings& grownUps = InstallGrownUpSettings(*engine_, defaults);
    grownUps.SetGateSeed(settings_.headless ? settings_.seed : std::random_device{}());
    // A kiosk is left only through the corner, so its gate is on whatever was kept.
    if ((settings_.gate || settings_.kiosk) && !grownUps.Choices().gate) {
        GrownUpChoices forced = grownUps.Choices();
        forced.gate = true;
        grownUps.Change(forced, /*save*/ false);
    }
    engine_->LoadScene(settings_.scene.empty() ? kTitleScene : settings_.scene);
}

}  // namespace zuno::app
