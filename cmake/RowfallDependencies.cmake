# The outside libraries the engine uses (ICU, OpenSSL's libcrypto, FreeType, zlib), each behind
# a target of ours. ICU and libcrypto, the two with the most symbols to resolve, are linked from
# their static archives into a target that sets ROWFALL_STATIC_DEPENDENCIES (the program): the
# dynamic linker then has a handful of libraries to map and resolve when the program starts, not
# a dozen (most of a headless start went there). FreeType and zlib stay shared, as distributions
# require of those (they are found embedded and refused); so does everything else (the tests, the
# benchmarks). Archives that are missing leave that library shared.
option(ROWFALL_STATIC_DEPENDENCIES "Link ICU and libcrypto into the program statically" ON)

# rowfall_dependency(<target> SHARED <imported targets...> STATIC <archive names...> SYSTEM <libs...>)
function(rowfall_dependency target)
  cmake_parse_arguments(ARG "" "" "SHARED;STATIC;SYSTEM" ${ARGN})
  add_library(${target} INTERFACE)
  set(archives)
  set(found ${ROWFALL_STATIC_DEPENDENCIES})
  foreach(name ${ARG_STATIC})
    find_library(ROWFALL_ARCHIVE_${name} NAMES lib${name}.a)
    if(ROWFALL_ARCHIVE_${name})
      list(APPEND archives ${ROWFALL_ARCHIVE_${name}})
    else()
      set(found OFF)
    endif()
  endforeach()
  # Include directories and definitions always come from the imported targets.
  foreach(imported ${ARG_SHARED})
    target_include_directories(${target} SYSTEM INTERFACE
      $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  if(found AND ARG_STATIC)
    set(static $<BOOL:$<TARGET_PROPERTY:ROWFALL_STATIC_DEPENDENCIES>>)
    list(APPEND archives ${ARG_SYSTEM})
    target_link_libraries(${target} INTERFACE "$<${static}:${archives}>"
      "$<$<NOT:${static}>:${ARG_SHARED}>")
  else()
    target_link_libraries(${target} INTERFACE ${ARG_SHARED})
  endif()
endfunction()

rowfall_dependency(rowfall_zlib SHARED ZLIB::ZLIB)
rowfall_dependency(rowfall_icu SHARED ICU::i18n ICU::uc STATIC icui18n icuuc icudata
  SYSTEM ${CMAKE_DL_LIBS} Threads::Threads m)
rowfall_dependency(rowfall_crypto SHARED OpenSSL::Crypto STATIC crypto
  SYSTEM ${CMAKE_DL_LIBS} Threads::Threads)
rowfall_dependency(rowfall_freetype SHARED Freetype::Freetype)

# The archives' own symbols stay inside the program even though it exports its symbols (for the
# desktop backend's module): the module's libraries bind to their own shared copies.
function(rowfall_link_dependencies_statically target)
  set_target_properties(${target} PROPERTIES ROWFALL_STATIC_DEPENDENCIES ${ROWFALL_STATIC_DEPENDENCIES})
  if(ROWFALL_STATIC_DEPENDENCIES)
    set(names)
    foreach(name icui18n icuuc icudata crypto)
      list(APPEND names lib${name}.a)
    endforeach()
    list(JOIN names ":" excluded)
    target_link_options(${target} PRIVATE "LINKER:--exclude-libs,${excluded}")
  endif()
endfunction()
