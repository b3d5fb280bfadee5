# The runtime's parsers and formatters of outside text: composite formats, number, date and
# time-span format strings, and the time-span and date parsers.
rowfall_add_fuzz(fuzz_runtime_format LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtime/format_fuzz.cpp
  LIBS engine)
rowfall_add_fuzz(fuzz_runtime_parse LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/runtime/parse_fuzz.cpp
  LIBS engine)
