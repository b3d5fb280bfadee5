# rowfall_add_bench(bench_lists SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS ...)
