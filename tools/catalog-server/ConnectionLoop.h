// The catalogue server's connections. One thread waits on every socket at once (epoll): it
// reads each request until it has arrived whole, hands it to a small pool of workers that
// make the answer in memory (CatalogRoutes), and writes the answer back as fast as the client
// takes it. A slow client costs a socket and a few bytes, never a worker, so however many
// trickle their requests (or read their answers) a byte at a time, a well-behaved client is
// answered at once. Every connection has an overall deadline from the moment it is accepted
// (deadlineMs plus delayMs): past it the connection is cut, whatever it is doing. One request
// per connection, closed after its answer. The listen backlog is the system's largest
// (SOMAXCONN), so a crowd of new connections waits in the queue instead of being dropped.
// Faults: delayMs (each answer waits that long, without holding a worker) and closeAll (the
// request is read, then the connection closed without an answer).
// Depends on Linux (epoll, eventfd, sockets), cpp-httplib's thread pool and CatalogRoutes.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/catalog-server/CatalogServer.h"
#include "tools/catalog-server/ServerOptions.h"

namespace zuno::tools {

class ConnectionLoop {
public:
    ConnectionLoop(const ServerOptions& options, CatalogRoutes& routes);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    // Listens on host:port (0: any free port); returns the port, or -1 with `error` set.
    int Listen(const std::string& host, int port, std::string& error);
    // Serves until Stop is called; false when the loop cannot run.
    bool Run();
    // Ends Run soon; from any thread.
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection;

    void Accept();
    void Readable(Connection& c);
    void Writable(Connection& c);
    void Dispatch(Connection& c);
    void TakeAnswers();
    void Sweep();
    void Watch(Connection& c, std::uint32_t events);
    void Close(std::uint64_t id);

    const ServerOptions options_;
    CatalogRoutes& routes_;
    std::chrono::milliseconds limit_;   // a connection's overall deadline
    int listener_ = -1, epoll_ = -1, wake_ = -1;
    bool accepting_ = true;
    std::atomic<bool> stopping_{false};
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    std::unique_ptr<httplib::TaskQueue> workers_;   // made by Run
    std::uint64_t nextId_ = 2;          // 0 and 1 stand for the listener and the wake-up
    std::mutex mutex_;                  // guards answers_, filled by the workers
    std::vector<std::pair<std::uint64_t, std::string>> answers_;
};

}  // namespace zuno::tools
