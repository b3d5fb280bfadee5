rowfall_add_test(extensions_graphs_observed_tests LABEL extensions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/graph/item_traits_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graph/graph_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graph/tree_node_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/observed_data/observed_value_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/observed_data/observed_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/observed_data/observed_dictionary_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/timer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/tuple_test.cpp
  LIBS extensions)
