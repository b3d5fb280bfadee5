# rowfall_add_test(extensions_graphs_observed_tests LABEL extensions SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS extensions)
