# Checks an installed tree: every file under ROOT lies in ROOT/BIN (default
# bin), each kit program is there (named with SUFFIX, e.g. .exe), and no
# test binary is; other installed programs (the judge bridges, the task
# tools) may stand beside them. With RUNNER, the fixture runner then runs
# every end-to-end case against ROOT/BIN.
#
#   cmake -D ROOT=... [-D BIN=usr/bin] [-D SUFFIX=.exe] [-D RUNNER=...] -P check_tree.cmake
#
# Also included by check_install.cmake, with those variables set.
cmake_minimum_required(VERSION 3.25)
if(NOT BIN)
  set(BIN bin)
endif()
string(REPLACE "." "\\." suffix "${SUFFIX}")
string(REPLACE "." "\\." bin "${BIN}")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/*")
foreach(program stones_check components_check speed_test)
  if(NOT "${BIN}/${program}${SUFFIX}" IN_LIST installed)
    message(FATAL_ERROR "${BIN}/${program}${SUFFIX} not installed; installed: ${installed}")
  endif()
endforeach()
foreach(file IN LISTS installed)
  if(NOT file MATCHES "^${bin}/[^/]+$")
    message(FATAL_ERROR "installed outside ${BIN}/: ${file}")
  endif()
  if(file MATCHES "/([a-z_]+_tests|kit_probe|e2e_cases|wine_spawn|oem_table_check|checkers_floor|[a-z_]*baseline[a-z_]*)${suffix}$")
    message(FATAL_ERROR "a test binary installed: ${file}")
  endif()
endforeach()

# The runner skips a case whose program it does not find: a skip here is a
# program missing from the tree.
if(RUNNER)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KIT_PROGRAM_DIR=${ROOT}/${BIN}" "${RUNNER}" --gtest_brief=1
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed OR out MATCHES "SKIPPED")
    message(FATAL_ERROR "the fixtures against the installed programs:\n${out}")
  endif()
endif()
