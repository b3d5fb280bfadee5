rowfall_add_bench(bench_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine/frame_bench.cpp LIBS engine)
rowfall_add_bench(bench_game SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine/game_frame_bench.cpp LIBS rowfall_core)
rowfall_add_bench(bench_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/json_bench.cpp LIBS engine)
