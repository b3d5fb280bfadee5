// JavaScript the program links (--js-library). SDL2's audio on this Emscripten calls two runtime
// helpers it does not declare as its own dependencies; depending on them here keeps them in
// (without them the page stops with "autoResumeAudioContext is not defined").
mergeInto(LibraryManager.library, {
  rowfall_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rowfall_keep_sdl_helpers: function () {},

  // The pixel ratio SDL sizes the canvas by (and takes the screen's density from), in place of
  // Emscripten's own: the screen's, but never more canvas pixels than the budget. A phone at
  // three device pixels to the CSS pixel would otherwise fill nine times the pixels of the CSS
  // size each frame; the browser scales the canvas up the rest of the way.
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var canvas = typeof document != 'undefined' && document.getElementById('canvas');
    var budget = (typeof Module != 'undefined' && Module['pixelBudget']) || 0;
    if (!canvas || !(budget > 0)) return ratio;
    var box = canvas.getBoundingClientRect();
    var area = box.width * box.height;
    if (!(area > 0)) return ratio;
    // Whole quarters, so that a canvas resized by a pixel does not change its ratio.
    var most = Math.floor(Math.sqrt(budget / area) * 4) / 4;
    return Math.max(1.0, Math.min(ratio, most));
  },
});
