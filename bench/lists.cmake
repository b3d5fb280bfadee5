# Lists: RandomSubset pays for the positions it draws, not for a sort of the list.
rowfall_add_bench(bench_lists SOURCES ${CMAKE_CURRENT_LIST_DIR}/lists/random_subset_bench.cpp LIBS extensions)
