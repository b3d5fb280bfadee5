rowfall_add_fuzz(fuzz_scene_script LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene/scene_script_fuzz.cpp
  LIBS engine
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/scene/corpus)
