# rowfall_add_bench(bench_numbers SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS ...)
