# rowfall_add_test(engine_animation_tests LABEL engine SOURCES ... LIBS engine)
