# The one-file checker sources: per task, one C++ file that a judge system
# compiles on its own (`g++ -x c++ -O2 -static [-DCMS] check.cpp`), holding
# the bridge and everything it links. Targets stones_checker_source and
# components_checker_source write <build>/checker_source/<task>_check.cpp.
#
# The file list is the bridge target's own: its sources, those of the object
# libraries it takes objects from and of every library it links, as CMake
# knows them. Only the platform files are named apart, from the same lists
# the build picks them from, so that the one file carries both platforms.
find_package(Python3 COMPONENTS Interpreter)

# kit_link_closure(TARGET OUT): TARGET's sources and those of every target
# it takes objects from or links, each file once, in the order met.
function(kit_link_closure target out)
  set(todo ${target})
  set(seen "")
  set(files "")
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    foreach(s IN LISTS sources)
      if(s MATCHES "^\\$<TARGET_OBJECTS:([^>]+)>$")
        list(APPEND todo ${CMAKE_MATCH_1})
      elseif(NOT s MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE file)
        list(APPEND files ${file})
      endif()
    endforeach()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${t} ${property})
      foreach(l IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1" l "${l}")
        if(TARGET ${l})
          list(APPEND todo ${l})
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# kit_platform_files(WIN OUT): the platform-bound files of the runtime and
# of the bridge's checker run, as a build for Windows (WIN true) or not
# picks them.
function(kit_platform_files win out)
  set(WIN32 ${win})
  include(${PROJECT_SOURCE_DIR}/runtime/sources.cmake)
  include(${PROJECT_SOURCE_DIR}/judge/sources.cmake)
  set(files ${KIT_RUNTIME_PLATFORM_SOURCES} ${KIT_BRIDGE_RUN_SOURCES})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

if(Python3_Interpreter_FOUND)
  kit_platform_files(FALSE posix_files)
  kit_platform_files(TRUE win32_files)
  set(one_file_dir ${CMAKE_BINARY_DIR}/checker_source)
  set(generator ${CMAKE_CURRENT_LIST_DIR}/checker_source.py)
  foreach(task stones components)
    kit_link_closure(${task}_testlib files)
    # The manifest: one line a file, with the platform it is bound to, and
    # one line a protocol with its bridge's definitions.
    set(manifest "task ${task}\n")
    list(APPEND files ${posix_files} ${win32_files})
    list(REMOVE_DUPLICATES files)
    foreach(f IN LISTS files)
      if(f IN_LIST posix_files)
        set(kind posix)
      elseif(f IN_LIST win32_files)
        set(kind win32)
      else()
        set(kind any)
      endif()
      string(APPEND manifest "${kind} ${f}\n")
    endforeach()
    foreach(protocol testlib cms kattis ejudge)
      get_target_property(defines ${task}_${protocol} COMPILE_DEFINITIONS)
      string(APPEND manifest "protocol ${protocol} ${defines}\n")
    endforeach()
    set(manifest_file ${one_file_dir}/${task}_check.manifest)
    file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest}" @ONLY)
    set(out ${one_file_dir}/${task}_check.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND Python3::Interpreter ${generator} ${manifest_file} ${PROJECT_SOURCE_DIR} ${out}
      DEPENDS ${generator} ${manifest_file}
      DEPFILE ${out}.d
      COMMENT "One-file checker source ${task}_check.cpp"
      VERBATIM)
    add_custom_target(${task}_checker_source ALL DEPENDS ${out})
  endforeach()
else()
  message(STATUS "No Python 3: the one-file checker sources are not built")
endif()
