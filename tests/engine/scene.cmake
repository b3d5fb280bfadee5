# rowfall_add_test(engine_scene_tests LABEL engine SOURCES ... LIBS engine)
