# Square grids, hexagonal grids and mazes. The grids themselves are header templates; these are
# their non-generic parts.
target_sources(extensions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/grids/point2d.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grids/grid2d_direction_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grids/grid2d_alignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grids/grid2d_grouping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grids/hex_point2d.cpp
)
