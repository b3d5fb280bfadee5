# rowfall_add_test(engine_ui_tests LABEL engine SOURCES ... LIBS engine)
