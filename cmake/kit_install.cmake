# What `cmake --install` and the packages hold: programs, into bin/.
#
#   kit_install(target... [COMPONENT component])
#
# One line beside a program's add_executable or add_kit_program ships it,
# e.g. kit_install(stones_testlib COMPONENT judge). COMPONENT defaults to
# "programs"; every component goes into the one package. Tests, the probe
# and the benchmarks' baselines are never installed.
include(GNUInstallDirs)

function(kit_install)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "COMPONENT" "")
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT programs)
  endif()
  install(TARGETS ${arg_UNPARSED_ARGUMENTS}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${arg_COMPONENT})
endfunction()
