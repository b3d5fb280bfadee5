# rowfall_add_test(<name> LABEL <subsystem...> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per group of related tests; every test carries its subsystem label.
# A group that belongs to several subsystems runs as one test with all their labels (test
# discovery cannot carry a list of labels).
function(rowfall_add_test name)
  cmake_parse_arguments(ARG "" "" "LABEL;SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    message(FATAL_ERROR "rowfall_add_test(${name}): a LABEL naming the subsystem is required")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main rowfall_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  list(LENGTH ARG_LABEL labelCount)
  if(labelCount GREATER 1)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}"
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  else()
    # The environment is one list-valued property, and the discovery expands its arguments
    # several times on the way to the tests (its own arguments, its include file, its script),
    # each taking away a level of escaping: unescaped, every ';' would start a new property and
    # only the first variable would reach the tests.
    set(env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy)
    string(REPLACE ";" [[\\\\\\\;]] env "${env}")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}")
  endif()
endfunction()

# rowfall_add_fuzz(<name> LABEL <subsystem> SOURCES <files...> LIBS <targets...> [CORPUS <folder>]
#                  [MAX_LEN <bytes>])
# A target's committed corpus lies in CORPUS, by default fuzz/corpus/<name>/. MAX_LEN is the
# largest input scripts/fuzz lets libFuzzer make (its own default is 4,096 bytes): the size of
# the largest file the reader accepts, so that faults that need size can show. With clang the
# target is a libFuzzer binary (scripts/fuzz runs it); with gcc it links a replay driver. Either
# way, when tests are built, a test with the given label replays the whole corpus and then a
# bounded, seeded stream of mutated and random inputs.
set(ROWFALL_FUZZ_RUNS 2000 CACHE STRING "Generated inputs each fuzz target's test runs after its corpus")
function(rowfall_add_fuzz name)
  cmake_parse_arguments(ARG "" "LABEL;CORPUS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(ARG_CORPUS)
    set(corpus ${ARG_CORPUS})
  endif()
  if(NOT IS_DIRECTORY ${corpus})
    set(corpus "")  # random inputs only, until a corpus is committed
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rowfall_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY ROWFALL_FUZZ_TARGETS ${name})
  set_property(GLOBAL APPEND PROPERTY ROWFALL_FUZZ_CORPORA "${name} ${corpus}")
  if(ARG_MAX_LEN)
    set_property(GLOBAL APPEND PROPERTY ROWFALL_FUZZ_MAX_LENS "${name} ${ARG_MAX_LEN}")
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # New inputs go to a scratch folder, never into the committed corpus.
    set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
    file(MAKE_DIRECTORY ${work})
    set(command ${name} -runs=${ROWFALL_FUZZ_RUNS} -seed=1 ${work} ${corpus})
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_driver.cpp)
    set(command ${name} --runs=${ROWFALL_FUZZ_RUNS} ${corpus})
  endif()
  if(ROWFALL_TESTS AND ARG_LABEL)
    add_test(NAME fuzz.${name} COMMAND ${command})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS ${ARG_LABEL})
  endif()
endfunction()
