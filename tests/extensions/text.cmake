# Texts, characters, bytes and truth values.
rowfall_add_test(extensions_text_tests LABEL extensions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text/byte_bool_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/char_extensions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/string_case_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/string_comparisons_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/string_culture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/string_cutting_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/string_encoding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/string_parsing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/string_splitting_test.cpp
  LIBS extensions)
