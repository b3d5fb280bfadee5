# rowfall_add_test(engine_physics_tests LABEL engine SOURCES ... LIBS engine)
