// Under node (the headless game in the tests): the program's files beside this script, and a host
// folder (ROWFALL_HOST_FOLDER) reachable at /host, so that a run's saves can be compared with a
// native run's. In a page this does nothing: page.js sets the page up.
if (typeof process === 'object' && typeof require === 'function' && typeof window === 'undefined') {
  Module['locateFile'] = (file) => require('path').join(__dirname, file);
  // Read here: this Emscripten would fetch() a plain path on a node that has fetch, and fail.
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'rowfall.wasm'));
  const host = process.env.ROWFALL_HOST_FOLDER;
  if (host) {
    Module['preRun'] = [].concat(Module['preRun'] || [], () => {
      FS.mkdir('/host');
      FS.mount(NODEFS, { root: host }, '/host');
    });
  }
}
