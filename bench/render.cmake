# The frame's allocations are counted by the tests' counter (it replaces operator new).
rowfall_add_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/render_frame_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/allocation_counter.cpp
  LIBS rowfall_core engine_sdl)
target_include_directories(bench_render PRIVATE ${PROJECT_SOURCE_DIR}/tests)
