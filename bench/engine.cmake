rowfall_add_bench(bench_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine/frame_bench.cpp LIBS engine)
