// catalog-server: the project's local catalogue service, for playing and testing the title
// screen without the network. See docs/services.md for the options.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/catalog-server/CatalogServer.h"

int main(int argc, char** argv) {
    using namespace zuno::tools;
    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
    // (the server's workers, made later) inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServerOptions options;
    std::string error;
    if (!ParseServerOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "catalog-server: %s\n%s", error.c_str(), ServerUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(ServerUsage(), stdout);
        return 0;
    }

    auto server = MakeCatalogServer(options);
    int port = options.port;
    if (port == 0) port = server->bind_to_any_port(options.host);
    else if (!server->bind_to_port(options.host, port)) port = -1;
    if (port <= 0) {
        std::fprintf(stderr, "catalog-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    std::printf("listening on http://%s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);

    std::atomic<bool> finished{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // stop() does nothing until the server runs: repeat it until listening has ended.
        while (!finished) {
            server->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool ok = server->listen_after_bind();
    finished = true;
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (options.logRequests) std::fprintf(stderr, "catalog-server: stopped\n");
    return ok ? 0 : 1;
}
