# Numbers: NthPrime costs milliseconds for any n.
rowfall_add_bench(bench_numbers SOURCES ${CMAKE_CURRENT_LIST_DIR}/numbers/nth_prime_bench.cpp LIBS extensions)
