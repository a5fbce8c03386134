/*
 * Carries each connection from accept to close on the thread that calls Run, driven by epoll
 * events tagged with ids. Readable gathers a request, Dispatch (at once, or from Sweep after a
 * delay) queues it for a worker, TakeAnswers collects the finished answer and Writable sends it.
 * No worker touches a connection: workers hand results over through answers_, under mutex_, and
 * then signal the wake_ eventfd. Listen must succeed before Run, and Run ends its workers before
 * it returns.
 */
#include "tools/catalog-server/ConnectionLoop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace zuno::tools {

namespace {

constexpr std::uint64_t kListenerId = 0, kWakeId = 1;
constexpr std::size_t kMostRequestBytes = 64 * 1024;   // a head and a small body: a GET has no body
constexpr std::size_t kMostConnections = 20000;        // past it new ones wait in the backlog
constexpr auto kSweep = std::chrono::milliseconds(10);  // deadlines and delays are looked at this often
constexpr auto kLinger = std::chrono::seconds(1);       // after the answer, for the client to close first

// The peer's or the listener's address as text, with its port put in `port`; a family other than
// IPv4 and IPv6 gives "" and 0. The port is stored in network byte order: 8765 is the bytes 22 3D,
// which a little-endian host would read as 15650 without ntohs.
std::string Address(const sockaddr_storage& a, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    port = 0;
    if (a.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

// The bytes the request needs in all (its head and the body its Content-Length announces),
// or 0 while its head has not ended.
std::size_t RequestLength(const std::string& in) {
    const std::size_t end = in.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    std::size_t body = 0;
    // Each `at` is the line break before a header line. For "GET / HTTP/1.1" followed by
    // "Content-Length: 5", at is 14 and end is 33, so the request needs 33 + 4 + 5 = 42 bytes.
    for (std::size_t at = in.find("\r\n"); at < end; at = in.find("\r\n", at + 2)) {
        static const char kLength[] = "content-length:";
        if (end - at < sizeof kLength) break;
        if (::strncasecmp(in.c_str() + at + 2, kLength, sizeof kLength - 1) == 0)
            body = std::strtoul(in.c_str() + at + 2 + sizeof kLength - 1, nullptr, 10);
    }
    // The body is capped before the sum, so a huge announced length cannot overflow it.
    return end + 4 + std::min(body, kMostRequestBytes);
}

}  // namespace

struct ConnectionLoop::Connection {
    // The phases run in this order, with Delayed skipped when delayMs is 0; a connection can be
    // closed from any of them.
    enum class Phase { Reading, Delayed, Answering, Writing, Lingering };
    std::uint64_t id = 0;
    int fd = -1;
    Phase phase = Phase::Reading;
    Clock::time_point due;       // the overall deadline
    Clock::time_point next;      // Delayed: when it goes to a worker; Lingering: when it is closed
    std::string in, out;
    // How much of `out` the socket has taken so far; a partial send resumes from here.
    std::size_t sent = 0;
    std::string ip;
    int port = 0;
};

// The limit is summed as long long, so two large int options cannot overflow. A deadline of 10000
// with a delay of 500 gives 10500 ms.
ConnectionLoop::ConnectionLoop(const ServerOptions& options, CatalogRoutes& routes)
    : options_(options), routes_(routes), limit_(static_cast<long long>(options.deadlineMs) + options.delayMs) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event e{EPOLLIN, {.u64 = kWakeId}};
    if (epoll_ >= 0 && wake_ >= 0) ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
}

ConnectionLoop::~ConnectionLoop() {
    for (auto& [id, c] : connections_) ::close(c->fd);
    for (int fd : {listener_, wake_, epoll_})
        if (fd >= 0) ::close(fd);
}

int ConnectionLoop::Listen(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); rc != 0) {
        error = ::gai_strerror(rc);
        return -1;
    }
    // Tries the resolved addresses in turn and keeps the first that can be bound and listened on.
    // A failure on an earlier one leaves its text in `error`, so success is told by the return
    // value.
    for (addrinfo* a = found; a && listener_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        const int on = 1;
        if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
            ::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            listener_ = fd;
        } else {
            error = std::strerror(errno);
            if (fd >= 0) ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listener_ < 0 || epoll_ < 0 || wake_ < 0) return -1;
    epoll_event e{EPOLLIN, {.u64 = kListenerId}};
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &e);
    // With port 0 the system picks the port at bind, so the real one has to be asked for.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &length);
    int chosen = 0;
    Address(bound, chosen);
    return chosen;
}

void ConnectionLoop::Stop() {
    // The flag is set before the wake-up, so the loop finds it set when epoll_wait returns.
    stopping_ = true;
    const std::uint64_t one = 1;
    if (wake_ >= 0) (void)::write(wake_, &one, sizeof one);
}

bool ConnectionLoop::Run() {
    if (listener_ < 0) return false;
    // The workers only make answers in memory: a few keep up with any number of connections.
    workers_ = std::make_unique<httplib::ThreadPool>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    auto lastSweep = Clock::now();
    epoll_event events[256];
    while (!stopping_) {
        const int n = ::epoll_wait(epoll_, events, 256, static_cast<int>(kSweep.count()));
        // An interrupted wait gives n = -1: the event loop below then runs zero times and the
        // sweep still gets its turn.
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t id = events[i].data.u64;
            if (id == kListenerId) {
                Accept();
            } else if (id == kWakeId) {
                // The counter is reset before the answers are taken. A worker that adds one after
                // this read signals again; in the other order its signal could be swallowed and
                // the answer left waiting.
                std::uint64_t count = 0;
                (void)::read(wake_, &count, sizeof count);
                TakeAnswers();
            } else if (auto it = connections_.find(id); it != connections_.end()) {
                Connection& c = *it->second;
                // epoll reports errors and hang-ups even with an empty mask, so Readable can also
                // be called for a delayed or answering connection.
                if (c.phase == Connection::Phase::Writing) Writable(c);
                else Readable(c);
            }
        }
        if (Clock::now() - lastSweep >= kSweep) {
            lastSweep = Clock::now();
            Sweep();
        }
    }
    // Workers use answers_, mutex_ and wake_, so they must have ended before the loop can be
    // destroyed.
    workers_->shutdown();
    workers_.reset();
    return true;
}

void ConnectionLoop::Accept() {
    while (accepting_) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: the rest wait in the backlog until a connection closes.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // A waiting backlog keeps the listener readable, so leaving it watched would make
                // epoll_wait return at once, over and over. Close turns it on again.
                accepting_ = false;
                epoll_event e{0, {.u64 = kListenerId}};
                ::epoll_ctl(epoll_, EPOLL_CTL_MOD, listener_, &e);
            }
            return;
        }
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto c = std::make_unique<Connection>();
        c->id = nextId_++;
        c->fd = fd;
        c->due = Clock::now() + limit_;
        c->ip = Address(peer, c->port);
        epoll_event e{EPOLLIN, {.u64 = c->id}};
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
        connections_.emplace(c->id, std::move(c));
        if (connections_.size() >= kMostConnections) {
            accepting_ = false;
            epoll_event none{0, {.u64 = kListenerId}};
            ::epoll_ctl(epoll_, EPOLL_CTL_MOD, listener_, &none);
        }
    }
}

// Replaces the whole event mask; 0 pauses reading and writing events while the connection stays
// registered.
void ConnectionLoop::Watch(Connection& c, std::uint32_t events) {
    epoll_event e{events, {.u64 = c.id}};
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &e);
}

void ConnectionLoop::Readable(Connection& c) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) return Close(c.id);   // the client has gone (or hung up after its answer)
        // Bytes that come after the request are still read off the socket, but dropped.
        if (c.phase != Connection::Phase::Reading) continue;   // lingering, or more than one request
        c.in.append(buffer, static_cast<std::size_t>(n));
        const std::size_t needed = RequestLength(c.in);
        if (needed == 0 && c.in.size() > kMostRequestBytes) return Close(c.id);
        if (needed > 0 && c.in.size() >= needed) {
            // Cuts off whatever followed the request: with 60 bytes received and 42 needed, the
            // last 18 are discarded.
            c.in.resize(needed);
            if (options_.closeAll) return Close(c.id);
            Watch(c, 0);
            if (options_.delayMs > 0) {
                c.phase = Connection::Phase::Delayed;
                c.next = Clock::now() + std::chrono::milliseconds(options_.delayMs);
            } else {
                Dispatch(c);
            }
            return;
        }
    }
}

void ConnectionLoop::Dispatch(Connection& c) {
    c.phase = Connection::Phase::Answering;
    // The job carries an id and its own copies, not a reference, because the connection may be
    // closed before the worker is done.
    workers_->enqueue([this, id = c.id, request = std::move(c.in), ip = c.ip, port = c.port] {
        std::string answer;
        try {
            answer = routes_.Answer(request, ip, port);
        } catch (...) {
            answer.clear();   // no answer: the connection is closed
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            answers_.emplace_back(id, std::move(answer));
        }
        const std::uint64_t one = 1;
        (void)::write(wake_, &one, sizeof one);
    });
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    c.in.clear();
}

void ConnectionLoop::TakeAnswers() {
    std::vector<std::pair<std::uint64_t, std::string>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping keeps the lock short: workers can add answers while these are being sent.
        done.swap(answers_);
    }
    for (auto& [id, answer] : done) {
        auto it = connections_.find(id);
        if (it == connections_.end()) continue;   // cut at its deadline meanwhile
        Connection& c = *it->second;
        if (answer.empty()) {
            Close(id);
            continue;
        }
        c.out = std::move(answer);
        c.sent = 0;
        c.phase = Connection::Phase::Writing;
        // Sends straight away; EPOLLOUT is awaited only if the socket's buffer fills.
        Writable(c);
    }
}

void ConnectionLoop::Writable(Connection& c) {
    while (c.sent < c.out.size()) {
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE, which by
        // default ends the process.
        const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            Watch(c, EPOLLOUT);
            return;
        }
        if (n <= 0) return Close(c.id);
        c.sent += static_cast<std::size_t>(n);
    }
    // All sent: say so, and let the client close first, so that nothing it sent late makes
    // the system throw the answer away.
    ::shutdown(c.fd, SHUT_WR);
    c.out.clear();
    c.phase = Connection::Phase::Lingering;
    // Lingering never outlasts the overall deadline: with 300 ms left, it gets 300 ms, not a
    // second.
    c.next = std::min(c.due, Clock::now() + kLinger);
    Watch(c, EPOLLIN);
}

void ConnectionLoop::Sweep() {
    const auto now = Clock::now();
    // Ids are collected first because Close erases from the map being walked. Dispatch leaves the
    // map unchanged, so it can be called inside the loop.
    std::vector<std::uint64_t> cut;
    for (auto& [id, c] : connections_) {
        if (now >= c->due || (c->phase == Connection::Phase::Lingering && now >= c->next)) cut.push_back(id);
        else if (c->phase == Connection::Phase::Delayed && now >= c->next) Dispatch(*c);
    }
    for (std::uint64_t id : cut) Close(id);
}

// Destroys the Connection, so callers holding a reference must not use it afterwards. The id is
// taken by value because it often comes from that very object. An unknown id is ignored.
void ConnectionLoop::Close(std::uint64_t id) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    ::close(it->second->fd);
    connections_.erase(it);
    // Accepting resumes once there is room, whether it paused at the connection limit or for lack
    // of descriptors.
    if (!accepting_ && connections_.size() < kMostConnections) {
        accepting_ = true;
        epoll_event e{EPOLLIN, {.u64 = kListenerId}};
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, listener_, &e);
    }
}

}  // namespace zuno::tools
