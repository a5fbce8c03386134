// The desktop URL opener: starts the desktop's opener program (xdg-open) with the address
// as its one argument, by posix_spawnp: no shell sees the address, so nothing in it can be
// taken as a command. Started programs are reaped without blocking once a frame.
// Depends on POSIX and UrlOpener.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services/UrlOpener.h"

namespace zuno {

class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(Engine& engine, std::string program = "xdg-open");
    ~DesktopUrlOpener() override;

    void Poll() override;
    int Running() const { return static_cast<int>(children_.size()); }   // started, not yet reaped

protected:
    bool Launch(const std::string& address, std::string& error) override;

private:
    std::string program_;            // looked up on PATH
    std::vector<pid_t> children_;
};

// Installs a DesktopUrlOpener as the engine's URL opener; returns it.
DesktopUrlOpener* InstallDesktopUrlOpener(Engine& engine);

}  // namespace zuno
