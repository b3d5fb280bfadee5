rowfall_add_test(engine_audio_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio/audio_clip_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/audio/audio_source_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/audio/synth_test.cpp
  LIBS engine)
