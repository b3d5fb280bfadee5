# Graphs and trees, observed data, the countdown timer and tuples. Most of it is templates in
# headers; only these need compiling.
target_sources(extensions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/graph/item_traits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collections/timer.cpp
)
