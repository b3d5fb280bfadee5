# Number, date and colour operations (colours/color_extensions.cpp is listed by the parent file).
target_sources(extensions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/numbers/integer_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/float_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/math_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/prime_list_every_200000.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numbers/date_time_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colours/color_hsv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colours/gray_color.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colours/colour_text.cpp
)
