# Installs BUILD_DIR into PREFIX and checks the tree (check_tree.cmake): only
# programs, all in bin/, none of the test binaries; then runs the fixture
# runner RUNNER with the installed bin/ as its program folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --config "${CONFIG}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()
set(ROOT "${PREFIX}")
include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)
file(REMOVE_RECURSE "${PREFIX}")
