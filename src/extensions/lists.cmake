# Lists, arrays, collections, random choice and statistics.
target_sources(extensions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/collections/array_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections/i_list_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections/item_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections/list_generator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections/random_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections/random_util.cpp
)
