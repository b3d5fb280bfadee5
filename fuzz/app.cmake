# The game's command line.
rowfall_add_fuzz(fuzz_command_line LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/command_line_fuzz.cpp
  LIBS rowfall_core)
