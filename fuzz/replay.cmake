# Recordings of runs (--replay) and their input tracks.
rowfall_add_fuzz(fuzz_recording LABEL app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/replay/recording_fuzz.cpp
  LIBS rowfall_core)
