// ---- judge/checker_source_epilogue.h ----
#if !defined(_WIN32)
#undef _exit
#undef __real__exit
// With the macros undefined above, this call reaches the system's own _exit.
extern "C" void kit_real_exit(int status) { _exit(status); }
#endif
