# The game-services stand-in's record of achievements and scores.
rowfall_add_fuzz(fuzz_game_services_record LABEL gameplay
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_services/record_fuzz.cpp
  LIBS rowfall_core
  MAX_LEN 1048576)
# Its behaviour: the settings file and the environment variables.
rowfall_add_fuzz(fuzz_game_services_settings LABEL gameplay
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_services/settings_fuzz.cpp
  LIBS rowfall_core
  MAX_LEN 69632)
