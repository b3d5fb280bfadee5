# rowfall_add_test(engine_audio_tests LABEL engine SOURCES ... LIBS engine)
