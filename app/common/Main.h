// Start-up of the zuno program for every target.
#pragma once

namespace zuno::app {

int Main(int argc, char** argv);

}  // namespace zuno::app
