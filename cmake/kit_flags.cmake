# The language level and code-generation flags of every kit build, the fuzz
# targets' included.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

# Frame pointers stay in every build, and calls stay calls: the run-time
# error report walks the frame chain, and a tail call would drop a frame.
# Contraction stays off so that every real operation rounds on its own.
#
# Warnings are errors only where the build is ours, the presets and CI
# (CMAKE_COMPILE_WARNING_AS_ERROR): on another compiler or flag set a false
# positive in library code must not stop a build.
add_compile_options(-Wall -Wextra -Wpedantic
                    -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -fno-optimize-sibling-calls
                    -ffp-contract=off)
