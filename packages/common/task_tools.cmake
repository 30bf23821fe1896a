# Included by each task's tools folder (stones/task, components/task).
#
# The tools are ordinary C++ beside the kit and report faults as
# exceptions; the Windows build turns exceptions and unwind tables off only
# for the kit's own frame walk.
if(WIN32)
  add_compile_options(-fexceptions -funwind-tables -fasynchronous-unwind-tables)
endif()

# kit_task_tools(target...): the strict line reader and plain-byte standard
# streams, shared by both tasks' tools.
function(kit_task_tools)
  foreach(tool ${ARGN})
    target_include_directories(${tool} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  endforeach()
endfunction()
