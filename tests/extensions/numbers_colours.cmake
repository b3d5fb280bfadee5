# rowfall_add_test(extensions_numbers_colours_tests LABEL extensions SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS extensions)
