# Engine pieces for the scene shortcuts: value controls, scroll rects, sprite renderers, textures,
# render targets and cameras drawing into them.
rowfall_add_test(engine_extras_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/extras/value_controls_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extras/scroll_rect_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extras/sprite_renderer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/extras/render_target_test.cpp
  LIBS engine)
