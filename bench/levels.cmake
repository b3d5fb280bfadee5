# Levels: laying out a level up to the largest the loader allows is linear in its blocks.
rowfall_add_bench(bench_levels SOURCES ${CMAKE_CURRENT_LIST_DIR}/levels/level_layout_bench.cpp LIBS rowfall_core)
