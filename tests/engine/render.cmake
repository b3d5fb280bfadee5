# rowfall_add_test(engine_render_tests LABEL engine SOURCES ... LIBS engine)
