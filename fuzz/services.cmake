# rowfall_add_fuzz(fuzz_<name> LABEL <subsystem> SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS ...)
rowfall_add_fuzz(fuzz_storage_load LABEL services
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/services/storage_load_fuzz.cpp
  LIBS rowfall_core
  MAX_LEN 1048576)
