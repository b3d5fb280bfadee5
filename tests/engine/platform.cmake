# rowfall_add_test(engine_platform_tests LABEL engine SOURCES ... LIBS engine)
