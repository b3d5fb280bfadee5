# The outside libraries the engine uses (ICU, OpenSSL's libcrypto, FreeType, zlib), each behind
# a target of ours. ICU and libcrypto, the two with the most symbols to resolve, are linked from
# their static archives into a target that sets ROWFALL_STATIC_DEPENDENCIES (the program): the
# dynamic linker then has a handful of libraries to map and resolve when the program starts, not
# a dozen (most of a headless start went there). FreeType and zlib stay shared, as distributions
# require of those (they are found embedded and refused); so does everything else (the tests, the
# benchmarks). Archives that are missing leave that library shared.
option(ROWFALL_STATIC_DEPENDENCIES "Link ICU and libcrypto into the program statically" ON)
# FreeType and zlib serve only drawing text headless, pictures and recordings: the program loads
# them the first time it calls them (src/platform/linux/on_demand_libraries.cpp) instead of at
# every start. A target that sets ROWFALL_ON_DEMAND_LIBRARIES (the program) links neither.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT EMSCRIPTEN)
  option(ROWFALL_ON_DEMAND_LIBRARIES "Load FreeType and zlib into the program when first called" ON)
else()
  set(ROWFALL_ON_DEMAND_LIBRARIES OFF)
endif()

# rowfall_dependency(<target> SHARED <imported targets...> STATIC <archive names...> SYSTEM <libs...>
#                    [ON_DEMAND])
function(rowfall_dependency target)
  cmake_parse_arguments(ARG "ON_DEMAND" "" "SHARED;STATIC;SYSTEM" ${ARGN})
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
  elseif(ARG_ON_DEMAND)
    set(onDemand $<BOOL:$<TARGET_PROPERTY:ROWFALL_ON_DEMAND_LIBRARIES>>)
    target_link_libraries(${target} INTERFACE "$<$<NOT:${onDemand}>:${ARG_SHARED}>")
  else()
    target_link_libraries(${target} INTERFACE ${ARG_SHARED})
  endif()
endfunction()

rowfall_dependency(rowfall_zlib SHARED ZLIB::ZLIB ON_DEMAND)
rowfall_dependency(rowfall_icu SHARED ICU::i18n ICU::uc STATIC icui18n icuuc icudata
  SYSTEM ${CMAKE_DL_LIBS} Threads::Threads m)
rowfall_dependency(rowfall_crypto SHARED OpenSSL::Crypto STATIC crypto
  SYSTEM ${CMAKE_DL_LIBS} Threads::Threads)
rowfall_dependency(rowfall_freetype SHARED Freetype::Freetype ON_DEMAND)

include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ROWFALL_LINKER_PACKS_RELOCATIONS)

# How the program is linked so that it starts with little for the dynamic linker to do:
# - ICU and libcrypto from their archives (ROWFALL_STATIC_DEPENDENCIES), their symbols kept
#   inside the program;
# - FreeType and zlib loaded when first called (ROWFALL_ON_DEMAND_LIBRARIES);
# - the C++ library linked in (its shared copy alone has some 3,000 symbols to resolve at each
#   start), except under the sanitizers, whose runtime replaces its allocation functions; the
#   unwinder (libgcc_s) stays shared, one for the whole process;
# - the address fix-ups of a position-independent program packed (DT_RELR), where the linker can;
# - with the desktop backend as a module, exported only what the module takes from the program
#   (ModuleImports.cmake). The module's own libraries (SDL, the shared C++ library) bind to their
#   own shared copies; the program's copy of the C++ library is its own.
function(rowfall_link_program target)
  set_target_properties(${target} PROPERTIES ROWFALL_STATIC_DEPENDENCIES ${ROWFALL_STATIC_DEPENDENCIES})
  set(excluded)
  if(ROWFALL_STATIC_DEPENDENCIES)
    foreach(name icui18n icuuc icudata crypto)
      list(APPEND excluded lib${name}.a)
    endforeach()
  endif()
  if(ROWFALL_ON_DEMAND_LIBRARIES)
    set_target_properties(${target} PROPERTIES ROWFALL_ON_DEMAND_LIBRARIES ON)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/linux/on_demand_libraries.cpp)
    # Their headers, for the calls' own declarations; nothing is linked.
    target_link_libraries(${target} PRIVATE rowfall_freetype rowfall_zlib ${CMAKE_DL_LIBS})
  endif()
  if(NOT EMSCRIPTEN AND NOT ROWFALL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++)
    list(APPEND excluded libstdc++.a)
  endif()
  if(excluded)
    list(JOIN excluded ":" excluded)
    target_link_options(${target} PRIVATE "LINKER:--exclude-libs,${excluded}")
  endif()
  if(ROWFALL_LINKER_PACKS_RELOCATIONS AND NOT EMSCRIPTEN)
    target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
  endif()
  if(ROWFALL_SDL_MODULE)
    set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}-module-imports.list)
    add_custom_command(OUTPUT ${list}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMODULE=$<TARGET_FILE:rowfall_sdl>
              -DOUTPUT=${list} -P ${PROJECT_SOURCE_DIR}/cmake/ModuleImports.cmake
      DEPENDS rowfall_sdl ${PROJECT_SOURCE_DIR}/cmake/ModuleImports.cmake
      COMMENT "Listing what the window backend's module takes from ${target}")
    add_custom_target(${target}_module_imports DEPENDS ${list})
    add_dependencies(${target} ${target}_module_imports)
    target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${list}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list})
  endif()
endfunction()
