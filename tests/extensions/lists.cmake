# Lists, arrays, collections, random choice and statistics.
rowfall_add_test(extensions_lists_tests LABEL extensions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/collections/array_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/array_util_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/dictionary_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/i_collection_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/i_enumerable_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/i_list_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/list_generator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/multi_array_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/random_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/random_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/random_util_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/collections/statistics_extensions_test.cpp
  LIBS extensions)
