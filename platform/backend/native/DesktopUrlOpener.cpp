/*
 * Launches a program per address and keeps its process id until Poll has collected its exit
 * status, so finished children do not pile up as zombies.
 */
#include "platform/backend/native/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/engine/Engine.h"

extern char** environ;

namespace zuno {

DesktopUrlOpener::DesktopUrlOpener(Engine& engine, std::string program) : UrlOpener(engine), program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() { Poll(); }

bool DesktopUrlOpener::Launch(const std::string& address, std::string& error) {
    // argv needs writable strings, hence the local copies.
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawnp returns the error number itself; errno is not used.
        error = program_ + ": " + std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopUrlOpener::Poll() {
    for (std::size_t i = children_.size(); i-- > 0;) {
        int status = 0;
        const pid_t r = waitpid(children_[i], &status, WNOHANG);
        // 0 means still running, so the id stays; a negative result means there is nothing left to
        // wait for.
        if (r == children_[i] || r < 0) children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

DesktopUrlOpener* InstallDesktopUrlOpener(Engine& engine) {
    return static_cast<DesktopUrlOpener*>(InstallUrlOpener(engine, std::make_unique<DesktopUrlOpener>(engine)));
}

}  // namespace zuno
