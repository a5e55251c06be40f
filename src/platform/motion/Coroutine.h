#pragma once
// The standard coroutine names the routines use. The web toolchain's library (libc++ 13) has them
// only under std::experimental: there they are brought into std, so the routines read the same on
// every target.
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
