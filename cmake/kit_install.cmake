# What `cmake --install` and the packages hold: programs, into bin/.
#
#   kit_install(target... [COMPONENT component])
#
# One line beside a program's add_executable or add_kit_program ships it,
# e.g. kit_install(stones_testlib COMPONENT judge). COMPONENT defaults to
# "programs"; every component goes into the one package. Tests, the probe
# and the benchmarks' baselines are never installed.
#
# `cmake --install` builds nothing, so the target kit_installed builds
# exactly what it installs (scripts/run-examples builds it).
include(GNUInstallDirs)
add_custom_target(kit_installed)

function(kit_install)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "COMPONENT" "")
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT programs)
  endif()
  install(TARGETS ${arg_UNPARSED_ARGUMENTS}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${arg_COMPONENT})
  add_dependencies(kit_installed ${arg_UNPARSED_ARGUMENTS})
endfunction()
