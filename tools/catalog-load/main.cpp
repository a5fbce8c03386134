// catalog-load: a load test of the catalogue server. A crowd of slow and busy clients
// (Crowd.h) is kept connected while one well-behaved client asks for the catalogue, one
// request after the other, for SECONDS; the time each of its requests took, from the
// connection to the last byte of the answer, is reported (median, 99th percentile, worst)
// with what the crowd did. Exit status 1 when the 99th percentile is over the limit or one of
// the well-behaved requests failed; 2 for a bad command line.
//
//   catalog-load --port N [--host IPV4] [--slow N] [--busy N] [--seconds S] [--most-p99-ms MS]
//
// docs/reliability.md has the commands and the figures; scripts/catalog-load.sh runs it
// against a server of its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/catalog-load/Crowd.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    int slow = 250, busy = 250;
    double seconds = 10;
    double mostP99Ms = 100;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        char* end = nullptr;
        const double n = std::strtod(v.c_str(), &end);
        const bool number = end && *end == '\0' && n >= 0 && n <= 1e6;
        if (a == "--host") o.host = v;
        else if (a == "--port" && number) o.port = static_cast<int>(n);
        else if (a == "--slow" && number) o.slow = static_cast<int>(n);
        else if (a == "--busy" && number) o.busy = static_cast<int>(n);
        else if (a == "--seconds" && number) o.seconds = n;
        else if (a == "--most-p99-ms" && number) o.mostP99Ms = n;
        else return false;
    }
    return argc % 2 == 1 && o.port > 0 && o.port < 65536;
}

// One request as a well-behaved client makes it; false when it failed (no answer within 5 s,
// or not a 200 with a body).
bool AskOnce(const sockaddr_in& server) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const std::string get = "GET /game HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
              ::send(fd, get.data(), get.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(get.size());
    std::string answer;
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (ok) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) ok = false;
        char buffer[16384];
        const ssize_t n = ok ? ::recv(fd, buffer, sizeof buffer, 0) : -1;
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    const std::size_t head = answer.find("\r\n\r\n");
    return ok && answer.compare(0, 13, "HTTP/1.1 200 ") == 0 && head != std::string::npos && answer.size() > head + 4;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[at];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs("usage: catalog-load --port N [--host IPV4] [--slow N] [--busy N] [--seconds S] [--most-p99-ms MS]\n",
                   stderr);
        return 2;
    }
    if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(o.port));
    if (::inet_pton(AF_INET, o.host.c_str(), &server.sin_addr) != 1) {
        std::fprintf(stderr, "catalog-load: %s is not an IPv4 address\n", o.host.c_str());
        return 2;
    }

    zuno::load::Crowd crowd(server, o.slow, o.busy);
    std::thread crowdThread([&] { crowd.Run(); });
    // The crowd connects first: the well-behaved client starts among all of it.
    for (int i = 0; i < 300 && crowd.Open() < o.slow + o.busy; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int openAtStart = crowd.Open();

    std::vector<double> ms;
    int failed = 0;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    while (Clock::now() < end) {
        const auto start = Clock::now();
        if (AskOnce(server)) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        else ++failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const int openAtEnd = crowd.Open();
    crowd.Stop();
    crowdThread.join();

    const zuno::load::CrowdCounts counts = crowd.Counts();
    const double p99 = Percentile(ms, 0.99);
    std::printf("catalog-load: %d slow and %d busy clients (%d connected at the start, %d at the end) for %.0f s\n",
                o.slow, o.busy, openAtStart, openAtEnd, o.seconds);
    std::printf("catalog-load: crowd: %llu busy requests answered, %llu slow connections cut at their deadline, "
                "%llu connections refused\n",
                static_cast<unsigned long long>(counts.answered), static_cast<unsigned long long>(counts.cut),
                static_cast<unsigned long long>(counts.failed));
    std::printf("catalog-load: well-behaved client: %zu requests answered, %d failed; median %.1f ms, "
                "99th percentile %.1f ms, worst %.1f ms (limit %.0f ms)\n",
                ms.size(), failed, Percentile(ms, 0.5), p99, ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()),
                o.mostP99Ms);
    const bool ok = failed == 0 && ms.size() >= 10 && p99 <= o.mostP99Ms;
    if (!ok) std::printf("catalog-load: FAILED\n");
    return ok ? 0 : 1;
}
