#pragma once
// The coroutine library under one name: the standard header where the library has it, the
// experimental one of older libc++ (Emscripten 3.1) otherwise. The compiler looks the promise
// types up where the library puts them, so only the names the code spells come from here.
#if __has_include(<coroutine>)
#include <coroutine>
namespace compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace compat
#else
#include <experimental/coroutine>
// clang 14 warns at every coroutine that it finds the traits in std::experimental, which is
// exactly what this library offers: for the rest of the file using these names.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace compat
#endif
