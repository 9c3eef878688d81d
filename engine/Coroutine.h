#pragma once
// The coroutine support the timed sequences use. A standard library that still
// keeps it under std::experimental (the browser build's libc++) has its names
// brought where C++20 puts them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
