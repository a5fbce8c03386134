// The callback of the app's components: a function object without arguments or result that
// reports that something has finished (a curtain slide, an accepted drop). An empty one is
// allowed wherever a callback is taken and is skipped. Depends on the standard library.
#pragma once

#include <functional>

namespace zuno {

using Callback = std::function<void()>;

}  // namespace zuno
