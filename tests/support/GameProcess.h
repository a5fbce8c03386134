// Runs the game itself (the zuno program of this build) as a child process, for the tests
// that play it from its command line. Header-only: ZUNO_GAME is defined for the app tests.
// Depends on tests/tools/CatalogServerProcess.h (process helpers).
#pragma once

#include <string>
#include <vector>

#include "tests/tools/CatalogServerProcess.h"

namespace zuno::test {

// Runs the game with these arguments, its standard output thrown away; its exit status, or
// -1 when it did not end within a minute.
inline int RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(ZUNO_GAME)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        if (::poll(&p, 1, 60000) <= 0) ::kill(pid, SIGKILL);
        ::close(pidfd);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zuno::test
