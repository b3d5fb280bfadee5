# Number, date and colour operations (color_lighter_test.cpp runs with the game's operations).
rowfall_add_test(extensions_numbers_colours_tests LABEL extensions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/numbers/integer_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/numbers/float_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/numbers/math_util_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/numbers/date_time_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/colours/color_extensions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/colours/color_hsv_test.cpp
  LIBS extensions)
