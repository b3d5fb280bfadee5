# rowfall_add_fuzz(fuzz_<name> LABEL <subsystem> SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS ...)
