rowfall_add_test(engine_platform_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/json_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/log_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/device_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/player_prefs_test.cpp
  LIBS engine)
# Saves killed midway, in a child process: the preference store and the storage file together.
rowfall_add_test(engine_durability_tests LABEL engine services
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/durability_test.cpp
  LIBS rowfall_core)
