# What `cmake --install` and the packages hold: programs, into bin/.
#
#   kit_install(target... [COMPONENT component])
#
# One line beside a program's add_executable or add_kit_program ships it,
# e.g. kit_install(stones_testlib COMPONENT judge). COMPONENT defaults to
# "programs"; every component goes into the one package. Tests, the probe
# and the benchmarks' baselines are never installed.
#
# The target kit_installed builds exactly what is installed, and every
# install (and so every package) brings it up to date first: `cmake
# --install` alone builds nothing, and would stop at the first program a
# partial build (the examples', the packages') left out.
include(GNUInstallDirs)
add_custom_target(kit_installed)
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target kit_installed
                          --config \"\${CMAKE_INSTALL_CONFIG_NAME}\"
                  RESULT_VARIABLE kit_built OUTPUT_VARIABLE kit_log ERROR_VARIABLE kit_log)
  if(NOT kit_built EQUAL 0)
    message(FATAL_ERROR \"building what is installed (target kit_installed) failed:\\n\${kit_log}\")
  endif()" ALL_COMPONENTS)

function(kit_install)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "COMPONENT" "")
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT programs)
  endif()
  install(TARGETS ${arg_UNPARSED_ARGUMENTS}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${arg_COMPONENT})
  add_dependencies(kit_installed ${arg_UNPARSED_ARGUMENTS})
endfunction()
