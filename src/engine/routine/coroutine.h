#pragma once

// C++20 coroutines live in <coroutine>; older standard libraries (the one emscripten 3.1.6 ships among them)
// still keep them in <experimental/coroutine>. The engine names them through engine::co either way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::co
#else
#error "This standard library has no coroutine header"
#endif
