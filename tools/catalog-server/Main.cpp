// catalog-server: the project's local catalogue service, for playing and testing the title
// screen without the network. See docs/services.md for the options.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <thread>

#include "tools/catalog-server/CatalogServer.h"
#include "tools/catalog-server/ConnectionLoop.h"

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
    // Every connection is a descriptor: take as many as the system lets this process have.
    if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    auto routes = MakeCatalogRoutes(options);
    ConnectionLoop loop(options, *routes);
    const int port = loop.Listen(options.host, options.port, error);
    if (port <= 0) {
        std::fprintf(stderr, "catalog-server: cannot listen on %s:%d: %s\n", options.host.c_str(), options.port,
                     error.c_str());
        return 1;
    }
    std::printf("listening on http://%s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        loop.Stop();
    });
    const bool ok = loop.Run();
    // A stop that did not come from a signal (the loop failed): release the waiting thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (options.logRequests) std::fprintf(stderr, "catalog-server: stopped\n");
    return ok ? 0 : 1;
}
