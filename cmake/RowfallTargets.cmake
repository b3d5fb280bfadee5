# rowfall_add_test(<name> LABEL <subsystem> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per group of related tests; every test carries its subsystem label.
function(rowfall_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    message(FATAL_ERROR "rowfall_add_test(${name}): a LABEL naming the subsystem is required")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main rowfall_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()

# rowfall_add_fuzz(<name> SOURCES <files...> LIBS <targets...> [CORPUS <folder>])
# With clang the target is a libFuzzer binary; with gcc it links a replay driver that runs a
# bounded, seeded stream of random inputs, registered as a test with the given label. A corpus
# folder's files are replayed by a test of their own (fuzz.<name>.corpus).
function(rowfall_add_fuzz name)
  cmake_parse_arguments(ARG "" "LABEL;CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rowfall_warnings)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_driver.cpp)
    if(ROWFALL_TESTS AND ARG_LABEL)
      add_test(NAME fuzz.${name} COMMAND ${name} --runs=2000)
      set_tests_properties(fuzz.${name} PROPERTIES LABELS ${ARG_LABEL})
      if(ARG_CORPUS)
        file(GLOB corpus CONFIGURE_DEPENDS ${ARG_CORPUS}/*)
        add_test(NAME fuzz.${name}.corpus COMMAND ${name} --runs=0 ${corpus})
        set_tests_properties(fuzz.${name}.corpus PROPERTIES LABELS ${ARG_LABEL})
      endif()
    endif()
  endif()
endfunction()
