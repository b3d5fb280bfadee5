# Level files and the level set naming them.
rowfall_add_fuzz(fuzz_level_parse LABEL gameplay
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/levels/level_parse_fuzz.cpp
  LIBS rowfall_core
  MAX_LEN 4194304)
rowfall_add_fuzz(fuzz_level_set LABEL gameplay
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/levels/level_set_fuzz.cpp
  LIBS rowfall_core
  MAX_LEN 1048576)
