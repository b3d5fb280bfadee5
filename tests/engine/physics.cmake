rowfall_add_test(engine_physics_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics/shape_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/physics/contact_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/physics/lifecycle_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/physics/query_test.cpp
  LIBS engine)
