// ---- judge/checker_source_prologue.h ----
// What the kit's build gives with flags, given here, since a judge system
// compiles this file with its own plain command.
//
// Frame pointers stay and calls stay calls: the run-time error report walks
// the frame chain. Every real operation rounds on its own. Frames larger
// than a page are probed, so that a stack overflow lands in the guard. The
// options apply to every function below, the standard library's included,
// so that no function differs from the ones it inlines.
#if defined(_WIN32)
#pragma GCC optimize("no-omit-frame-pointer", "no-optimize-sibling-calls", "fp-contract=off")
#else
#pragma GCC optimize("no-omit-frame-pointer", "no-optimize-sibling-calls", "fp-contract=off", "stack-clash-protection")
#endif

#if !defined(__GNUC__) || !defined(__x86_64__)
#error "this checker is built by GCC (or clang) for x86-64, Linux or Windows"
#endif

#if defined(_WIN32)
// The platform files include <windows.h>; its min and max macros must not
// reach the rest of the file.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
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
