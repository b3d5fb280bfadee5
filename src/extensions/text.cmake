# Texts: parsing, encodings and digests, case, cutting, splitting, comparisons, characters; and the
# byte, truth-value and byte-array conversions beside them.
target_sources(extensions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/text/char_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/number_parsing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string_extensions_case.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string_extensions_comparisons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string_extensions_cutting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string_extensions_encoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string_extensions_parsing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string_extensions_splitting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/string_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/text_encodings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/text_split.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/unicode_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/byte_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/specific_array_extensions.cpp
)
