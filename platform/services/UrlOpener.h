// Opening an address outside the app (a store page in the browser). Only http and https
// addresses are opened; any other (javascript:, file:, intent:, a bare word) is refused
// with a log line. Every ask writes a "url" trace event with the address and whether it
// was handed on ("opened"). Backends implement Launch; no backend goes through a shell.
// Depends on the engine (log, trace) and WebAddress.
#pragma once

#include <memory>
#include <string>

namespace zuno {

class Engine;

class UrlOpener {
public:
    explicit UrlOpener(Engine& engine) : engine_(&engine) {}
    virtual ~UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Asks the system to open the address; true when it was handed on.
    bool Open(const std::string& address);
    // Called once a frame by the frame loop (a backend reaps what it launched).
    virtual void Poll() {}

protected:
    // Hands a checked address to the system; on failure sets `error` and returns false.
    virtual bool Launch(const std::string& address, std::string& error) = 0;

private:
    Engine* engine_;
};

// Makes `opener` the engine's service (Service<UrlOpener>()), owned by the engine and polled
// once a frame. Returns it.
UrlOpener* InstallUrlOpener(Engine& engine, std::unique_ptr<UrlOpener> opener);

}  // namespace zuno
