// JavaScript the program links (--js-library). SDL2's audio on this Emscripten calls two runtime
// helpers it does not declare as its own dependencies; depending on them here keeps them in
// (without them the page stops with "autoResumeAudioContext is not defined").
mergeInto(LibraryManager.library, {
  rowfall_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rowfall_keep_sdl_helpers: function () {},
});
