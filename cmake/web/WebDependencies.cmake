# The browser build finds its libraries in the prefix scripts/setup builds (scripts/web-toolchain),
# and the header-only ones (nlohmann/json, {fmt}, fast_float) in Debian's packages, reached through
# links in the build tree so that the host's other headers stay out of the way.
if(NOT ROWFALL_WEB_PREFIX OR NOT EXISTS "${ROWFALL_WEB_PREFIX}/.built-libsdl2-mixer"
   OR NOT EXISTS "${ROWFALL_WEB_PREFIX}/.built-icu" OR NOT EXISTS "${ROWFALL_WEB_PREFIX}/.built-openssl")
  message(FATAL_ERROR "The web libraries are missing from '${ROWFALL_WEB_PREFIX}': run scripts/setup first.")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${ROWFALL_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${ROWFALL_WEB_PREFIX}")

set(ROWFALL_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir nlohmann fmt fast_float)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup first.")
  endif()
  file(MAKE_DIRECTORY "${ROWFALL_HOST_HEADERS}")
  file(CREATE_LINK /usr/include/${dir} "${ROWFALL_HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()
add_library(rowfall_host_headers INTERFACE IMPORTED)
target_include_directories(rowfall_host_headers SYSTEM INTERFACE "${ROWFALL_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json ALIAS rowfall_host_headers)

set(ZLIB_ROOT "${ROWFALL_WEB_PREFIX}")
set(ICU_ROOT "${ROWFALL_WEB_PREFIX}")
set(OPENSSL_ROOT_DIR "${ROWFALL_WEB_PREFIX}")
set(OPENSSL_USE_STATIC_LIBS ON)

# After the find_package calls: the static builds of SDL2_ttf and SDL2_mixer name their targets
# *-static, while the code links the plain names, as on the desktop; ICU's libraries need its data
# library, here the stub that sends ICU to the data file (ICU_DATA_DIR of build-icu.sh).
macro(rowfall_web_targets)
  foreach(lib SDL2_ttf SDL2_mixer)
    if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
  endforeach()
  set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${ROWFALL_WEB_PREFIX}/lib/libicudata.a")
endmacro()

# C++ exceptions as wasm exceptions (the game reports bad files and arguments by throwing); the
# browser build has no threads.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The program for the page and for node: its files (levels, the DejaVu fonts at their Debian
# path, ICU's trimmed data where ICU_DATA_DIR points) packed into rowfall.data, IndexedDB and
# node's file system linked in, and the page's files copied beside it into <build>/site.
function(rowfall_web_program target)
  set(page ${PROJECT_SOURCE_DIR}/src/platform/web/page)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(fonts /usr/share/fonts/truetype/dejavu)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${fonts}/${font})
      message(FATAL_ERROR "${fonts}/${font} is missing: run scripts/setup (fonts-dejavu-core).")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # The optimiser's smallest code: every byte of it is downloaded by every player.
    -Oz
    -sENVIRONMENT=web,node
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=1048576
    -sEXIT_RUNTIME=1
    -sFORCE_FILESYSTEM=1
    -sMAX_WEBGL_VERSION=2
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_rowfall_web_status','_rowfall_web_page_hidden']"
    -lidbfs.js
    -lnodefs.js
    "SHELL:--pre-js ${page}/node-pre.js"
    "SHELL:--js-library ${page}/library.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/levels@/assets/levels"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${ROWFALL_WEB_PREFIX}/share/icu/icudt72l.dat@/usr/share/icu/icudt72l.dat")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/node-pre.js ${page}/library.js)
  file(GLOB level_files ${PROJECT_SOURCE_DIR}/assets/levels/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${level_files}
    ${ROWFALL_WEB_PREFIX}/share/icu/icudt72l.dat)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}/index.html ${page}/page.js ${site}/
    VERBATIM)
endfunction()
