/*
 * Reads copy from a moving position in the request and writes append to the answer, so neither has
 * to wait.
 */
#include "tools/catalog-server/RequestStream.h"

#include <algorithm>
#include <cstring>

namespace zuno::tools {

ssize_t RequestStream::read(char* ptr, size_t size) {
    // At the end n is 0, which tells the reader that nothing more will come.
    const std::size_t n = std::min(size, in_.size() - at_);
    std::memcpy(ptr, in_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = ip_;
    port = port_;
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = {};
    port = 0;
}

}  // namespace zuno::tools
