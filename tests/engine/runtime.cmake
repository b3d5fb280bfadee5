rowfall_add_test(engine_runtime_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtime/time_span_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime/date_time_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime/culture_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime/date_format_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime/format_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime/random_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/runtime/text_encoding_test.cpp
  LIBS engine)
