// The zuno program: the game on the desktop, or the headless runner with --headless.
#include "app/common/Main.h"

int main(int argc, char** argv) { return zuno::app::Main(argc, argv); }
