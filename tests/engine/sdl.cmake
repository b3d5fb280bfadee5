# The desktop backend on SDL's dummy video driver (set for every test): a window nobody sees.
rowfall_add_test(engine_sdl_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_backend_test.cpp
  LIBS engine_sdl SDL2::SDL2 SDL2_mixer::SDL2_mixer ZLIB::ZLIB)
