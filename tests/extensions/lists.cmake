# rowfall_add_test(extensions_lists_tests LABEL extensions SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS extensions)
