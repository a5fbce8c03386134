/*
 * Checks an address, hands it to the backend's Launch and traces the outcome, whether refused,
 * failed or opened.
 */
#include "platform/services/UrlOpener.h"

#include "platform/engine/Engine.h"
#include "platform/net/WebAddress.h"
#include "platform/engine/PollSystem.h"

namespace zuno {

bool UrlOpener::Open(const std::string& address) {
    // Coming before Launch, this check means backends receive only addresses that passed it.
    if (!IsWebAddress(address)) {
        engine_->trace.Emit("url", {{"address", address}, {"opened", false}});
        engine_->log.Write("Refused to open \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    std::string error;
    const bool opened = Launch(address, error);
    engine_->trace.Emit("url", {{"address", address}, {"opened", opened}});
    // The reason comes from Launch, which fills error when it returns false.
    if (!opened) engine_->log.Write("Could not open \"" + address + "\": " + error);
    return opened;
}

UrlOpener* InstallUrlOpener(Engine& engine, std::unique_ptr<UrlOpener> opener) {
    return InstallPolled<UrlOpener>(engine, std::move(opener));
}

}  // namespace zuno
