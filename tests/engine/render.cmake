rowfall_add_test(engine_render_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/material_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/effects_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/render_system_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/camera_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/draw_list_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/software_rasterizer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/png_writer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/sprite_renderer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/render/render_target_test.cpp
  LIBS engine ZLIB::ZLIB)
# The headless text against the desktop font library's own picture of the same line.
rowfall_add_test(engine_glyph_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/glyph_rasterizer_test.cpp
  LIBS engine SDL2::SDL2 SDL2_ttf::SDL2_ttf)
