# The game as a desktop program and a Debian package, checked with the tools that distributions
# and software centres use.
set(packaging_out ${ROWFALL_PACKAGING_OUT})
set(desktop_entry ${PROJECT_SOURCE_DIR}/assets/desktop/io.rowfall.game.desktop)

# The desktop entry is valid and names the window class the game sets.
add_test(NAME app.desktop_entry_validates
  COMMAND sh -c "desktop-file-validate '${desktop_entry}' && grep -qx 'StartupWMClass=io.rowfall.game' '${desktop_entry}' && echo valid")
set_tests_properties(app.desktop_entry_validates PROPERTIES PASS_REGULAR_EXPRESSION "^valid\n$")

# The AppStream metadata as installed (version and date filled in), pedantic, without the network.
add_test(NAME app.metainfo_validates
  COMMAND appstreamcli validate --no-net --pedantic --no-color ${packaging_out}/io.rowfall.game.metainfo.xml)
set_tests_properties(app.metainfo_validates PROPERTIES PASS_REGULAR_EXPRESSION "Validation was successful")

# The manual page renders as lintian renders it, with no warning at all, and documents every
# option that --help lists.
add_test(NAME app.manual_page_renders_cleanly
  COMMAND sh -c "w=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z '${packaging_out}/rowfall.6.gz' 2>&1 >/dev/null); if [ -n \"$w\" ]; then echo \"$w\"; else echo clean; fi")
set_tests_properties(app.manual_page_renders_cleanly PROPERTIES PASS_REGULAR_EXPRESSION "^clean\n$")
add_test(NAME app.manual_page_lists_every_option
  COMMAND sh -c "n=0; for o in $('$<TARGET_FILE:rowfall>' --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do e=$(printf %s \"$o\" | sed 's/-/\\\\-/g'); grep -qF -- \"$e\" '${packaging_out}/rowfall.6' || { echo \"missing $o\"; n=1; }; done; [ $n = 0 ] && echo complete")
set_tests_properties(app.manual_page_lists_every_option PROPERTIES PASS_REGULAR_EXPRESSION "^complete\n$")
set_tests_properties(app.desktop_entry_validates app.metainfo_validates app.manual_page_renders_cleanly
  app.manual_page_lists_every_option PROPERTIES LABELS app)

# The package is made once, in the Release build only (the one that ships): lintian finds no
# error in it, and its contents run from where they were unpacked.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT ROWFALL_SANITIZE)
  add_test(NAME app.package_builds
    COMMAND cpack --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -G DEB)
  set_tests_properties(app.package_builds PROPERTIES FIXTURES_SETUP rowfall_deb
    PASS_REGULAR_EXPRESSION "package: .*rowfall_${PROJECT_VERSION}_[a-z0-9]*\\.deb generated")
  set(deb ${CMAKE_BINARY_DIR}/package/rowfall_${PROJECT_VERSION}_*.deb)
  # Warnings are printed (see the test's output); only errors fail.
  add_test(NAME app.package_passes_lintian
    COMMAND sh -c "lintian --fail-on error --no-tag-display-limit ${deb} 2>&1 && echo lintian-passed")
  set_tests_properties(app.package_passes_lintian PROPERTIES PASS_REGULAR_EXPRESSION "lintian-passed"
    FIXTURES_REQUIRED rowfall_deb)
  add_test(NAME app.package_contents_run
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/package_contents.sh ${CMAKE_BINARY_DIR}/package
            ${PROJECT_VERSION})
  set_tests_properties(app.package_contents_run PROPERTIES PASS_REGULAR_EXPRESSION "package contents passed"
    FIXTURES_REQUIRED rowfall_deb)
  # The screenshots the metadata shows are taken by the game at the sizes it declares.
  add_test(NAME app.metainfo_screenshots_taken
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/metainfo_screenshots.sh $<TARGET_FILE:rowfall>
            ${PROJECT_SOURCE_DIR}/packaging/linux/take_screenshots.sh
            ${packaging_out}/io.rowfall.game.metainfo.xml)
  set_tests_properties(app.metainfo_screenshots_taken PROPERTIES
    PASS_REGULAR_EXPRESSION "play.png 720x1280\nstart.png 720x1280\nmetainfo screenshots passed")
  set_tests_properties(app.package_builds app.package_passes_lintian app.package_contents_run
    app.metainfo_screenshots_taken PROPERTIES LABELS app)
endif()

# In a window under a virtual X server: the window's class is the one the desktop entry names, and
# its icon is the artwork at every size compiled in.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME app.window_class_and_icon_under_xvfb
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/window_identity.sh $<TARGET_FILE:rowfall> ${XVFB_RUN}
            ${desktop_entry} ${ROWFALL_WINDOW_ICON_TEXT})
  set_tests_properties(app.window_class_and_icon_under_xvfb PROPERTIES LABELS app
    PASS_REGULAR_EXPRESSION "sizes: 16x16 24x24 32x32 48x48 64x64 128x128 256x256 \nexit=0\nwindow identity passed"
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_AUDIODRIVER=dummy"
    # xvfb-run -a picks a free display number racily: one virtual X server at a time.
    RESOURCE_LOCK xvfb)
endif()

# What a run prints at each verbosity (--quiet, the default, --verbose) and what
# --validate-levels prints.
add_test(NAME app.output_at_each_verbosity
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/output_levels.sh $<TARGET_FILE:rowfall>
          ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/short_levels)
set_tests_properties(app.output_at_each_verbosity PROPERTIES LABELS app
  PASS_REGULAR_EXPRESSION "output levels passed")
