// Picks the coroutine header the toolchain ships: <coroutine> on current compilers,
// <experimental/coroutine> on the web toolchain's older standard library.
#pragma once

#if __has_include(<coroutine>) && !defined(ZUNO_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace zuno::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace zuno::coro
#else
#include <experimental/coroutine>
namespace zuno::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace zuno::coro
#endif
