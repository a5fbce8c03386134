#include "tools/catalog-load/Crowd.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace zuno::load {

namespace {

const std::string kWhole = "GET /game HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
const std::string kSlowStart = "GET /game HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
constexpr std::int64_t kSlowEveryMs = 100;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Crowd::Crowd(const sockaddr_in& server, int slow, int busy) : server_(server) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    for (int i = 0; i < slow + busy; ++i) clients_.push_back({i < slow});
}

Crowd::~Crowd() {
    for (Client& c : clients_) Drop(c);
    if (epoll_ >= 0) ::close(epoll_);
}

void Crowd::Connect(Client& c) {
    c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    c.connected = false;
    c.sent = 0;
    c.nextByteMs = 0;
    if (c.fd < 0 || (::connect(c.fd, reinterpret_cast<const sockaddr*>(&server_), sizeof server_) < 0 &&
                     errno != EINPROGRESS)) {
        ++counts_.failed;
        if (c.fd >= 0) ::close(c.fd);
        c.fd = -1;
        return;
    }
    ++open_;
    epoll_event e{EPOLLOUT | EPOLLIN, {.u64 = static_cast<std::uint64_t>(&c - clients_.data())}};
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, c.fd, &e);
}

void Crowd::Drop(Client& c) {
    if (c.fd < 0) return;
    ::close(c.fd);
    c.fd = -1;
    --open_;
}

void Crowd::Step(Client& c, std::uint32_t events, std::int64_t nowMs) {
    if (!c.connected && (events & (EPOLLOUT | EPOLLERR | EPOLLHUP))) {
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error) {
            ++counts_.failed;
            Drop(c);
            return;
        }
        c.connected = true;
    }
    if (!c.connected) return;
    // What to send now: all of an ordinary request; a slow one's start, then a byte at a time.
    const std::string& text = c.slow ? kSlowStart : kWhole;
    if (c.sent < text.size()) {
        const ssize_t n = ::send(c.fd, text.data() + c.sent, text.size() - c.sent, MSG_NOSIGNAL);
        if (n > 0) c.sent += static_cast<std::size_t>(n);
        if (c.sent == text.size()) {
            epoll_event e{EPOLLIN, {.u64 = static_cast<std::uint64_t>(&c - clients_.data())}};
            ::epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &e);
            c.nextByteMs = nowMs + kSlowEveryMs;
        }
    } else if (c.slow && nowMs >= c.nextByteMs) {
        c.nextByteMs = nowMs + kSlowEveryMs;
        if (::send(c.fd, "x", 1, MSG_NOSIGNAL) < 0 && errno != EAGAIN) events |= EPOLLHUP;
    }
    if (events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            // The server closed: an answer read whole (busy), or a slow one cut. Again, at once.
            if (c.slow) ++counts_.cut;
            else ++counts_.answered;
            Drop(c);
            Connect(c);
            break;
        }
    }
}

void Crowd::Run() {
    for (Client& c : clients_) Connect(c);
    epoll_event events[512];
    std::int64_t lastTrickle = NowMs();
    while (!stop_) {
        const int n = ::epoll_wait(epoll_, events, 512, 10);
        const std::int64_t now = NowMs();
        for (int i = 0; i < n; ++i) {
            Client& c = clients_[events[i].data.u64];
            if (c.fd >= 0) Step(c, events[i].events, now);
        }
        if (now - lastTrickle >= 10) {
            lastTrickle = now;
            for (Client& c : clients_) {
                if (c.fd < 0) Connect(c);
                else if (c.slow && c.connected && c.sent == kSlowStart.size() && now >= c.nextByteMs) Step(c, 0, now);
            }
        }
    }
}

}  // namespace zuno::load
