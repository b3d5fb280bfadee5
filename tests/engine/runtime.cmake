rowfall_add_test(engine_runtime_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtime/time_span_test.cpp
  LIBS engine)
