// Test helpers around the catalogue server: start it as a child process on a free loopback
// port, talk raw HTTP to it, make throw-away folders. Every wait is bounded in time.
// Header-only, so that the platform tests and the tool tests can both use it.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace zuno::test {

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("zuno-test-" + std::to_string(rd()) + std::to_string(getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        auto p = path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::filesystem::path path;
};

// A loopback port that nothing listens on: bound to find a free one, then let go.
inline int UnusedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// Sends `request` bytes to 127.0.0.1:port and returns everything read until the server
// closes (or 5 s pass without data).
inline std::string RawExchange(int port, const std::string& request) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    std::string out;
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::send(s, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        pollfd p{s, POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0) {
            const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(s);
    return out;
}

// A GET of `target` on one connection that the server is asked to close after answering.
inline std::string RawGet(int port, const std::string& target) {
    return RawExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// The value of a header in a raw answer ("" when absent); names compare exactly.
inline std::string HeaderOf(const std::string& answer, const std::string& name) {
    const auto at = answer.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    const auto start = at + 4 + name.size();
    return answer.substr(start, answer.find("\r\n", start) - start);
}

inline std::string BodyOf(const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

inline int StatusOf(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

// The catalogue server as a child process, stopped with SIGTERM when this goes away.
class CatalogServerProcess {
public:
    CatalogServerProcess() = default;
    CatalogServerProcess(const CatalogServerProcess&) = delete;
    CatalogServerProcess& operator=(const CatalogServerProcess&) = delete;
    ~CatalogServerProcess() { Stop(SIGTERM); }

    // Starts the server with these options and --port 0; true once it printed its address.
    // `errors`: a file for its standard error (with --log, a line for every request).
    bool Start(const std::vector<std::string>& options, const std::string& errors = "") {
        std::vector<std::string> args = {ZUNO_CATALOG_SERVER, "--port", "0"};
        args.insert(args.end(), options.begin(), options.end());
        return Spawn(args, errors) && ReadAddress();
    }
    // Runs the server with exactly these arguments; returns its exit status (-1 if it did not end).
    int RunToExit(const std::vector<std::string>& options) {
        std::vector<std::string> args = {ZUNO_CATALOG_SERVER};
        args.insert(args.end(), options.begin(), options.end());
        if (!Spawn(args)) return -1;
        return Reap();
    }
    // Sends the signal and returns the exit status (-1 if it did not end within 5 s).
    int Stop(int signal) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        return Reap();
    }

    int port = 0;
    std::string base;   // "http://127.0.0.1:PORT"

private:
    bool Spawn(const std::vector<std::string>& args, const std::string& errors = "") {
        int out[2];
        if (::pipe(out) != 0) return false;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addopen(&fa, 2, errors.empty() ? "/dev/null" : errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        out_ = out[0];
        if (rc != 0) {
            pid_ = 0;
            ::close(out_);
            out_ = -1;
        }
        return rc == 0;
    }
    bool ReadAddress() {
        std::string line;
        pollfd p{out_, POLLIN, 0};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until &&
               ::poll(&p, 1, 1000) >= 0) {
            char c[256];
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = ::read(out_, c, sizeof c);
            if (n <= 0) break;
            line.append(c, static_cast<std::size_t>(n));
        }
        const std::string prefix = "listening on http://127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) return false;
        port = std::atoi(line.c_str() + prefix.size());
        base = "http://127.0.0.1:" + std::to_string(port);
        return port > 0;
    }
    int Reap() {
        int status = 0;
        const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) ::kill(pid_, SIGKILL);
            ::close(pidfd);
        }
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        if (out_ >= 0) ::close(out_);
        out_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = 0;
    int out_ = -1;
};

}  // namespace zuno::test
