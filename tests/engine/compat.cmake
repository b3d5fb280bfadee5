rowfall_add_test(engine_compat_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/compat/charconv_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/compat/rename_test.cpp
  LIBS compat)
