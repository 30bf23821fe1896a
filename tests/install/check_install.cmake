# Installs BUILD_DIR into PREFIX and checks the tree: only programs, all in
# bin/, none of the test binaries; then runs the fixture runner RUNNER with
# the installed bin/ as its program folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --config "${CONFIG}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(program stones_check components_check speed_test)
  if(NOT "bin/${program}" IN_LIST installed)
    message(FATAL_ERROR "bin/${program} not installed; installed: ${installed}")
  endif()
endforeach()
foreach(file IN LISTS installed)
  if(NOT file MATCHES "^bin/[^/]+$")
    message(FATAL_ERROR "installed outside bin/: ${file}")
  endif()
  if(file MATCHES "_tests$|^bin/(kit_probe|e2e_cases|.*baseline.*)$")
    message(FATAL_ERROR "a test binary installed: ${file}")
  endif()
endforeach()

# The runner skips a case whose program it does not find: a skip here is a
# program missing from the prefix.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KIT_PROGRAM_DIR=${PREFIX}/bin" "${RUNNER}" --gtest_brief=1
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed OR out MATCHES "SKIPPED")
  message(FATAL_ERROR "the fixtures against the installed programs:\n${out}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
