# The game-services stand-in's record of achievements and scores.
rowfall_add_fuzz(fuzz_game_services_record LABEL gameplay
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_services/record_fuzz.cpp
  LIBS rowfall_core)
