// A request that has arrived whole, as a stream for cpp-httplib's request handling: reads
// come from the request's bytes, writes gather the answer in memory. The connection loop
// (ConnectionLoop.h) did the waiting on the network; nothing here touches a socket.
// Depends on cpp-httplib's Stream.
#pragma once

#include <string>

#include <httplib.h>

namespace zuno::tools {

class RequestStream : public httplib::Stream {
public:
    RequestStream(const std::string& request, std::string ip, int port) : in_(request), ip_(std::move(ip)), port_(port) {}
    const std::string& Answer() const { return out_; }
    std::string TakeAnswer() { return std::move(out_); }

    bool is_readable() const override { return at_ < in_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    const std::string& in_;
    std::size_t at_ = 0;
    std::string out_;
    std::string ip_;
    int port_;
};

}  // namespace zuno::tools
