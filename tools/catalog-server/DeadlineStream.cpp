/*
 * Lets the HTTP server read and write a socket while the wait for it is bounded by one fixed
 * moment, `due_`. Reads and writes go through Wait, which polls for what is left of the time, and
 * reads are then served from `buffer_` until it is used up. The address getters ask the socket
 * itself and leave their outputs alone when that fails.
 */
#include "tools/catalog-server/DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zuno::tools {

namespace {

void AddressOf(const sockaddr_storage& a, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

// The time left is worked out afresh on each pass, so an interrupted poll does not restart the
// wait. One poll lasts at most 60000 ms, which keeps the value within int: with 90 s left it polls
// for 60 s, then for the remaining 30. Less than a whole millisecond left counts as passed.
bool DeadlineStream::Wait(short events) const {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due_ - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{sock_, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 60000)));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

bool DeadlineStream::is_readable() const { return begin_ < end_ || Wait(POLLIN); }

bool DeadlineStream::is_writable() const { return Wait(POLLOUT); }

// May return fewer bytes than asked for. Buffered bytes are handed out first without waiting; 0
// means the peer has closed, -1 an error or the deadline.
ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (begin_ == end_) {
        if (!Wait(POLLIN)) return -1;
        ssize_t n;
        do n = ::recv(sock_, buffer_, sizeof buffer_, 0);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return n;
        begin_ = 0;
        end_ = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

// May send only part of the data, so the caller must go on from the returned count. MSG_NOSIGNAL
// turns a vanished peer into an error return; otherwise SIGPIPE could end the process.
ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (!Wait(POLLOUT)) return -1;
    ssize_t n;
    do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0) AddressOf(a, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &len) == 0) AddressOf(a, ip, port);
}

}  // namespace zuno::tools
