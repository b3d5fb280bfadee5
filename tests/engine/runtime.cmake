# rowfall_add_test(engine_runtime_tests LABEL engine SOURCES ... LIBS engine)
