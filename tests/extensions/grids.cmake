rowfall_add_test(extensions_grids_tests LABEL extensions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/grids/grid_test_support.h
    ${CMAKE_CURRENT_LIST_DIR}/grids/point2d_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grids/grid2d_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grids/hex_grid2d_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grids/maze2d_test.cpp
  LIBS extensions)
