# rowfall_add_test(engine_input_tests LABEL engine SOURCES ... LIBS engine)
