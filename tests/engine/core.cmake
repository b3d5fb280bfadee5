rowfall_add_test(engine_core_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/event_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/random_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  LIBS engine)
