# rowfall_add_test(extensions_geometry_scene_reflection_tests LABEL extensions SOURCES ${CMAKE_CURRENT_LIST_DIR}/... LIBS extensions)
