rowfall_add_test(engine_scene_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene/frame_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/objects_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/routine_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scene/lifetime_test.cpp
  LIBS engine)
# Its own executable: it replaces the global allocation functions to count them.
rowfall_add_test(engine_steady_frame_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene/steady_frame_alloc_test.cpp
  LIBS rowfall_harness)
