/*
 * Passes each buzz to the page with a fixed length and installs the service on the engine.
 */
#include "platform/backend/web/WebVibration.h"

#include <memory>

extern "C" {
// WebPage.js
void zuno_vibrate(int milliseconds);
}

namespace zuno {

void WebVibration::Buzz() { zuno_vibrate(kBuzzMs); }

Vibration* InstallWebVibration(Engine& engine) { return InstallVibration(engine, std::make_unique<WebVibration>(engine)); }

}  // namespace zuno
