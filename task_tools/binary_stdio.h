// binary_stdio: standard input and output as plain bytes, so that a tool
// reads and writes the same bytes on Windows as on Linux (no CR added
// before a LF, none taken away). A no-op elsewhere.
#pragma once
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

inline void binary_stdio()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}
