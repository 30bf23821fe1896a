# judge_core's sources: the verdict of a checker run and its message text,
# for the kit's build and for the fuzz target over the verdict.
set(KIT_JUDGE_CORE_SOURCES
  checker_text.cpp
  components_verdict.cpp
  message_text.cpp
  oem_table.cpp
  stones_verdict.cpp
  verdict.cpp)
list(TRANSFORM KIT_JUDGE_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
