// The zuno program: the game in a window, or the headless runner with --headless.
#include "app/common/Main.h"

#ifdef ZUNO_HAS_DESKTOP
#include "app/desktop/DesktopMain.h"
#endif

int main(int argc, char** argv) {
    zuno::app::EntryPoints entry;
#ifdef ZUNO_HAS_DESKTOP
    entry.screenshot = zuno::app::DesktopScreenshot;
    entry.desktop = zuno::app::RunDesktop;
#endif
    return zuno::app::Main(argc, argv, entry);
}
