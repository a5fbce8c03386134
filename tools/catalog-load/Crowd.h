// The crowd of a load test on the catalogue server: slow clients, that send the start of a
// request and then one more header byte every 100 ms (and connect again at once when the
// server cuts them), and busy ones, that ask for the catalogue over and over, a new
// connection for every request, as fast as they are answered. One thread drives them all
// (epoll, non-blocking sockets) until Stop.
// Depends on Linux (epoll, sockets).
#pragma once

#include <arpa/inet.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace zuno::load {

struct CrowdCounts {
    std::uint64_t answered = 0;   // busy requests answered whole
    std::uint64_t cut = 0;        // slow connections the server ended
    std::uint64_t failed = 0;     // connections that could not be made
};

class Crowd {
public:
    Crowd(const sockaddr_in& server, int slow, int busy);
    ~Crowd();
    // Runs the crowd until Stop is called (on another thread).
    void Run();
    void Stop() { stop_ = true; }
    // Connections open at this moment (slow and busy).
    int Open() const { return open_; }
    CrowdCounts Counts() const { return counts_; }

private:
    struct Client {
        bool slow = false;
        int fd = -1;
        bool connected = false;
        std::size_t sent = 0;         // bytes of the request sent
        std::int64_t nextByteMs = 0;  // slow: when the next byte goes
    };
    void Connect(Client& c);
    void Drop(Client& c);
    void Step(Client& c, std::uint32_t events, std::int64_t nowMs);

    sockaddr_in server_;
    std::vector<Client> clients_;
    int epoll_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> open_{0};
    CrowdCounts counts_;
};

}  // namespace zuno::load
