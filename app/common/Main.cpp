#include "app/common/Main.h"

#include <cstdio>

namespace zuno::app {

int Main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "zuno: the runner is not built yet\n");
    return 2;
}

}  // namespace zuno::app
