rowfall_add_test(engine_platform_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/json_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/log_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/device_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/platform/player_prefs_test.cpp
  LIBS engine)
