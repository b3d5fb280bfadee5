# The desktop backend on SDL's dummy video driver (set for every test): a window nobody sees.
rowfall_add_test(engine_sdl_tests LABEL engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdl/sdl_backend_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/sdl/renderer_choice_test.cpp
  LIBS engine_sdl SDL2::SDL2 SDL2_mixer::SDL2_mixer ZLIB::ZLIB)

# The same window tests on a real X server without direct rendering (Xvfb): the software
# presenter draws into the server's shared-memory image, whose layout is the server's.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME engine.sdl_software_window_under_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 720x1280x24" env SDL_VIDEODRIVER=x11
            $<TARGET_FILE:engine_sdl_tests>
            "--gtest_filter=SdlBackendTest.TheSoftwareWindow*:SdlBackendTest.AScreenshot*")
  set_tests_properties(engine.sdl_software_window_under_xvfb PROPERTIES LABELS engine
    PASS_REGULAR_EXPRESSION "PASSED.*2 tests"
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy"
    # xvfb-run -a picks a free display number racily: one virtual X server at a time.
    RESOURCE_LOCK xvfb)
endif()
