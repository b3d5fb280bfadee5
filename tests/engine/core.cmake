rowfall_add_test(engine_core_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/event_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/core/frame_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/core/objects_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/core/routine_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/core/lifetime_test.cpp
  LIBS engine)
# Its own executable: the counter replaces the global allocation functions to count them.
rowfall_add_test(engine_steady_frame_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/steady_frame_alloc_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/allocation_counter.cpp
  LIBS rowfall_harness)
