// The web page's program: the page turns its address (?catalog=, ?scene=, ?seed=) into
// arguments (page.js), read here like the command line's; ?trace=1 becomes --console-trace.
// The game then lives as long as the page: main returns and the animation frames drive it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/Settings.h"
#include "app/web/WebGame.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto trace = std::find(args.begin(), args.end(), "--console-trace");
    const bool consoleTrace = trace != args.end();
    if (consoleTrace) args.erase(trace);
    std::string error;
    auto settings = zuno::app::ParseArgs(args, error);
    if (!settings) {
        std::fprintf(stderr, "zuno: the page address: %s; playing with the defaults\n", error.c_str());
        settings = zuno::app::Settings{};
    }
    settings->contentDir = "/content";
    auto* game = new zuno::app::WebGame(*settings, consoleTrace);   // lives as long as the page
    game->Start();
    return 0;
}
