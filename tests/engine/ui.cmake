rowfall_add_test(engine_ui_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ui/controls_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ui/event_system_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ui/value_controls_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ui/scroll_rect_test.cpp
  LIBS engine)
