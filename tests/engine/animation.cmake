rowfall_add_test(engine_animation_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/animation/animator_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/animation/controller_test.cpp
  LIBS engine)
