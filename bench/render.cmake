rowfall_add_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/render_frame_bench.cpp
  LIBS rowfall_core engine_sdl)
