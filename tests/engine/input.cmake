rowfall_add_test(engine_input_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/input/input_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/input/screen_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/input/input_track_test.cpp
  LIBS engine)
# The headless backend: scripted input read back through the input system, the draw record
# and screen captures.
rowfall_add_test(engine_headless_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/headless/headless_input_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/headless/headless_render_test.cpp
  LIBS engine)
