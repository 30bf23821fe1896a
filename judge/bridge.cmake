# The judge bridge: one self-contained executable per (task, protocol),
# e.g. stones_testlib, components_kattis. Each links the checker's own main
# flow, compiled from the checker's source, and runs it isolated (a child
# process, or in-process where a sandbox refuses one).
set(bridge_dir ${CMAKE_CURRENT_LIST_DIR})
include(${bridge_dir}/sources.cmake)

add_library(judge_bridge STATIC
  ${bridge_dir}/front.cpp
  ${bridge_dir}/jury_input.cpp
  ${bridge_dir}/time_limit.cpp
  ${bridge_dir}/private_file.cpp
  ${bridge_dir}/testlib_front.cpp
  ${bridge_dir}/kattis_front.cpp
  ${bridge_dir}/cms_front.cpp
  ${bridge_dir}/ejudge_front.cpp
  ${KIT_BRIDGE_RUN_SOURCES})
target_include_directories(judge_bridge PUBLIC ${bridge_dir})
target_link_libraries(judge_bridge PUBLIC judge_core kit_runtime stones_input_rules components_input_rules)

# Each bridge links its checker's own main flow, the object the checker is
# built from (stones_flow, components_flow).
set(KIT_BRIDGES "")
foreach(task stones components)
  foreach(protocol testlib kattis cms ejudge)
    set(name ${task}_${protocol})
    add_executable(${name} ${bridge_dir}/bridge_main.cpp $<TARGET_OBJECTS:${task}_flow> $<TARGET_OBJECTS:kit_entry>)
    target_compile_definitions(${name} PRIVATE BRIDGE_TASK=${task} BRIDGE_FRONT=${protocol}_front
                                               BRIDGE_NAME="${name}")
    target_link_libraries(${name} PRIVATE judge_bridge ${task}_core)
    if(NOT WIN32)
      # The in-process run catches the flow's end at _exit.
      target_link_options(${name} PRIVATE "LINKER:--wrap=_exit")
      if(NOT KIT_SANITIZE)
        target_link_options(${name} PRIVATE -static)  # one file that runs anywhere
      endif()
    endif()
    list(APPEND KIT_BRIDGES ${name})
  endforeach()
endforeach()
add_custom_target(bridges DEPENDS ${KIT_BRIDGES})
# A judge installs the bridges beside the checkers.
kit_install(${KIT_BRIDGES} COMPONENT judge)
