// The devices of the headless runner on this machine: real HTTP through curl, recorded
// addresses and vibrations (nothing is opened, nothing buzzes); and the settings file that
// the desktop game and the runner's --settings use.
#include "app/common/App.h"
#include "platform/backend/native/CurlHttpClient.h"
#include "platform/backend/native/FileSettingsStore.h"
#include "platform/services/RecordingUrlOpener.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/Vibration.h"

namespace zuno::app {

void InstallHeadlessDevices(Engine& engine) {
    InstallCurlHttp(engine);
    InstallRecordingUrlOpener(engine);
    InstallRecordingVibration(engine);
}

void InstallSettingsFile(Engine& engine, const std::string& file) {
    InstallSettingsStore(engine, std::make_unique<FileSettingsStore>(file));
}

}  // namespace zuno::app
