// The devices of the headless runner on this machine: real HTTP through curl, recorded
// addresses and vibrations (nothing is opened, nothing buzzes).
#include "app/common/App.h"
#include "platform/backend/native/CurlHttpClient.h"
#include "platform/services/RecordingUrlOpener.h"
#include "platform/services/Vibration.h"

namespace zuno::app {

void InstallHeadlessDevices(Engine& engine) {
    InstallCurlHttp(engine);
    InstallRecordingUrlOpener(engine);
    InstallRecordingVibration(engine);
}

}  // namespace zuno::app
