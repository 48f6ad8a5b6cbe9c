// std's coroutine names in every build. The browser's C++ library (libc++ 13) has them only in
// std::experimental; its compiler still looks up coroutine_traits there itself, so that one
// name must stay where it is rather than be brought into std.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
