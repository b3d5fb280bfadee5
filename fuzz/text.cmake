# The forgiving text parsers.
rowfall_add_fuzz(fuzz_text_parsers LABEL extensions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text/text_parsers_fuzz.cpp
  LIBS extensions)
