# The run-time library's sources and the code-generation flag it needs, for
# the kit's build and for the fuzz targets, which compile them again with the
# fuzzer's coverage.
set(KIT_RUNTIME_SOURCES
  command_line.cpp
  error_report.cpp
  int_text.cpp
  program.cpp
  real_text.cpp
  text_file.cpp)
set(KIT_RUNTIME_OPTIONS "")
# The platform files apart as well: the one-file checker sources carry both.
if(WIN32)
  set(KIT_RUNTIME_PLATFORM_SOURCES platform_win32.cpp platform_win32_faults.cpp)
else()
  set(KIT_RUNTIME_PLATFORM_SOURCES platform_posix.cpp platform_posix_faults.cpp platform_posix_stack.cpp)
  # Frames larger than a page are probed page by page, so that a stack
  # overflow lands in the guard below the stack however large the frame.
  list(APPEND KIT_RUNTIME_OPTIONS -fstack-clash-protection)
endif()
list(TRANSFORM KIT_RUNTIME_PLATFORM_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM KIT_RUNTIME_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(APPEND KIT_RUNTIME_SOURCES ${KIT_RUNTIME_PLATFORM_SOURCES})
