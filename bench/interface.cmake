rowfall_add_bench(bench_interface SOURCES ${CMAKE_CURRENT_LIST_DIR}/interface/panel_bench.cpp LIBS rowfall_core)
