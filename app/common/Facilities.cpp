// The one registration list of the app: which facilities an engine gets and which
// component classes scenes may name. Order matters only where a comment says so.
#include "app/common/App.h"
#include "platform/content/Registry.h"
#include "platform/world/WorldSprite.h"

namespace zuno::app {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Instance();
    r.Register<WorldSprite>("WorldSprite");
}

void InstallFacilities(Engine& engine, const Settings& settings) {
    (void)engine;
    (void)settings;
}

}  // namespace zuno::app
