// ---- judge/checker_source_prologue.h ----
// What the kit's build gives with flags, given here, since a judge system
// compiles this file with its own plain command.
//
// Frame pointers stay and calls stay calls: the run-time error report walks
// the frame chain. Every real operation rounds on its own. Frames larger
// than a page are probed, so that a stack overflow lands in the guard. The
// options apply to every function below, the standard library's included,
// so that no function differs from the ones it inlines.
//
// Windows: the kit's build compiles without exceptions and unwind tables,
// so that each frame is a plain saved-rbp chain; with them, mingw points rbp
// elsewhere in the frame and the walk finds no frames. The standard headers
// are then read as for -fno-exceptions, which their exception macros tell.
#if defined(_WIN32)
#undef __cpp_exceptions
#undef __EXCEPTIONS
#pragma GCC optimize("no-omit-frame-pointer", "no-optimize-sibling-calls", "fp-contract=off", \
                     "no-exceptions", "no-asynchronous-unwind-tables", "no-unwind-tables")
#else
#pragma GCC optimize("no-omit-frame-pointer", "no-optimize-sibling-calls", "fp-contract=off", "stack-clash-protection")
#endif

// Only GCC takes these options from the source. clang ignores the pragma and
// would omit frame pointers: the report would lose its frames and the
// verdict every run-time error stop, so it is refused here.
#if !defined(__GNUC__) || defined(__clang__) || !defined(__x86_64__)
#error "build this checker with GCC (g++ or mingw-w64's x86_64-w64-mingw32-g++) for x86-64"
#endif
#if __cplusplus < 201703L
#error "build this checker as C++17 or later"
#endif

#if defined(_WIN32)
// The platform files include <windows.h>; its min, max, near and far
// macros must not reach the rest of the file.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef near
#undef far
#else
// The in-process run takes the checker's end at _exit. The kit's build
// wraps _exit at link time (--wrap=_exit); here every call of this file
// goes to the wrapper by name, and the wrapper's __real__exit to _exit.
// kit_real_exit is defined at the end of the file, past the last use of
// the names.
#include <unistd.h>
extern "C" [[noreturn]] void kit_real_exit(int status);
extern "C" [[noreturn]] void __wrap__exit(int status);
#define _exit __wrap__exit
#define __real__exit kit_real_exit
#endif
