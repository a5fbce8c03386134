// The catalogue server's connection stream: every read and write waits only for what is left
// of the connection's overall deadline, so a client that trickles its request (or reads the
// answer) a byte at a time holds its worker no longer than the deadline, however it paces
// itself. Reads are buffered, as the request's lines are read a byte at a time.
// Depends on cpp-httplib's Stream and POSIX sockets.
#pragma once

#include <chrono>
#include <string>

#include <httplib.h>

namespace zuno::tools {

class DeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;
    DeadlineStream(socket_t sock, Clock::time_point due) : sock_(sock), due_(due) {}

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

private:
    bool Wait(short events) const;   // false once the deadline has passed

    socket_t sock_;
    Clock::time_point due_;
    char buffer_[4096];
    size_t begin_ = 0, end_ = 0;     // unread bytes of buffer_
};

}  // namespace zuno::tools
