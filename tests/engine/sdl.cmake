# rowfall_add_test(engine_sdl_tests LABEL engine SOURCES ... LIBS engine)
