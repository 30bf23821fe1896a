# judge_core's sources: the verdict of a checker run and its message text,
# for the kit's build and for the fuzz target over the verdict.
set(KIT_JUDGE_CORE_SOURCES
  checker_text.cpp
  components_verdict.cpp
  message_text.cpp
  oem_table.cpp
  stones_verdict.cpp
  verdict.cpp)
list(TRANSFORM KIT_JUDGE_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
# The bridge's checker run, bound to the platform: a child process (and the
# in-process run) on Linux, the executable started again on Windows; and
# the Kattis team output's file; on Windows, names outside the ANSI code page.
if(WIN32)
  set(KIT_BRIDGE_RUN_SOURCES checker_run_win32.cpp team_output_win32.cpp ansi_names_win32.cpp)
else()
  set(KIT_BRIDGE_RUN_SOURCES checker_run_posix.cpp in_process_run.cpp team_output_posix.cpp)
endif()
list(TRANSFORM KIT_BRIDGE_RUN_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
