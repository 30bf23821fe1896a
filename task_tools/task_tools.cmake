# Included by each task's tools folder (stones/task, components/task).
#
# The tools are ordinary C++ beside the kit and report faults as
# exceptions; the Windows build turns exceptions and unwind tables off only
# for the kit's own frame walk.
if(WIN32)
  add_compile_options(-fexceptions -funwind-tables -fasynchronous-unwind-tables)
endif()

# kit_number_readers: the two layouts of an input file, strict and lenient,
# under each task's input rules (the validators' and the bridge's).
if(NOT TARGET kit_number_readers)
  set(task_tools ${CMAKE_CURRENT_LIST_DIR})
  add_library(kit_number_readers STATIC ${task_tools}/number_reader.cpp ${task_tools}/strict_lines.cpp
                                        ${task_tools}/lenient_numbers.cpp)
  target_include_directories(kit_number_readers PUBLIC ${task_tools})
endif()

# kit_input_rules(target source): a task's input rules as a library.
function(kit_input_rules target source)
  add_library(${target} STATIC ${source})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC kit_number_readers)
endfunction()

# kit_task_tools(target...): the shared headers and plain-byte standard
# streams, for both tasks' tools.
function(kit_task_tools)
  foreach(tool ${ARGN})
    target_include_directories(${tool} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  endforeach()
endfunction()
