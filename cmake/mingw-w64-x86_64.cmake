# Cross build of the kit for Windows x64 with the mingw-w64 compiler
# (Debian: g++-mingw-w64-x86-64). Executables link statically, so they import
# only kernel32 and the C run-time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Without unwind tables GCC keeps the plain frame layout, rbp pointing at the
# saved rbp, which the run-time error report walks; with them (SEH) it biases
# rbp into the frame. Nothing in the kit throws, so nothing needs the tables.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-asynchronous-unwind-tables -fno-unwind-tables")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

