#include "app/common/App.h"

#include <sys/stat.h>

namespace zuno::app {

namespace {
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
}

App::~App() { engine_.reset(); }

void App::Start() {
    const std::string address = settings_.catalog.empty() ? ZUNO_DEFAULT_CATALOG : settings_.catalog;
    std::string error;
    if (!CheckCatalogAddress(address, catalog_.baseAddress, error)) {
        engine_->log.Error(error);
        catalog_.baseAddress.clear();
    }
    engine_->Provide<CatalogConfig>(&catalog_);
    engine_->LoadScene(settings_.scene.empty() ? kTitleScene : settings_.scene);
}

}  // namespace zuno::app
