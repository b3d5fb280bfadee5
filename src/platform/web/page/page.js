// The page around the game: loading bar and error page, the saves folder kept in IndexedDB,
// audio unlocked by the first touch, and a few figures for the page's own tests.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const started = performance.now();

  // Only these options may come from the address (?autoplay&seed=3): nothing that names a file.
  const allowed = {
    autoplay: false, 'autoplay-skill': true, 'autoplay-reckless': false, seed: true,
    'fixed-step': false, frames: true, levels: true,
  };
  function argumentsFromAddress() {
    const args = [];
    for (const [key, value] of new URLSearchParams(location.search)) {
      if (!(key in allowed)) continue;
      if (allowed[key]) {
        if (!/^[0-9.]+$/.test(value)) continue;
        args.push('--' + key, value);
      } else {
        args.push('--' + key);
      }
    }
    return args;
  }

  let failed = false;
  function fail(text, detail) {
    if (failed) return;
    failed = true;
    $('loading').hidden = true;
    $('stage').hidden = true;
    $('error-text').textContent = text;
    $('error-detail').textContent = detail ? String(detail) : '';
    $('error').hidden = false;
    page.errors.push(text + (detail ? ': ' + detail : ''));
  }

  function progress(fraction, text) {
    $('fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) $('status').textContent = text;
  }

  // Saves live in /data on IndexedDB. Every change there (the game writes a temporary file and
  // renames it over the old one) is written back at once; a change made while a write-back runs
  // is written by the next one, and the page going away writes back whatever is left.
  let syncing = false;
  let pending = false;
  function syncSaves() {
    if (typeof FS === 'undefined' || !page.dataMounted) return;
    if (syncing) {
      pending = true;
      return;
    }
    syncing = true;
    pending = false;
    page.syncsStarted++;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        console.error('rowfall: the saves could not be written to IndexedDB:', err);
      } else {
        page.syncsDone++;
      }
      if (pending) syncSaves();
    });
  }
  const underData = (path) => typeof path === 'string' && (path === '/data' || path.startsWith('/data/'));

  function mountSaves() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('rowfall-saves');
    FS.syncfs(true, (err) => {
      if (err) console.error('rowfall: the saves could not be read from IndexedDB:', err);
      page.dataMounted = true;
      // The file system's own calls, wrapped: a rename, removal or closed file under /data.
      const rename = FS.rename, unlink = FS.unlink, close = FS.close;
      FS.rename = (from, to) => {
        rename(from, to);
        if (underData(from) || underData(to)) syncSaves();
      };
      FS.unlink = (path) => {
        unlink(path);
        if (underData(path)) syncSaves();
      };
      FS.close = (stream) => {
        const path = stream && stream.path;
        close(stream);
        if (underData(path)) syncSaves();
      };
      removeRunDependency('rowfall-saves');
    });
  }

  function unlockAudio() {
    const sdl = Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }

  const page = {
    errors: [],
    firstFrameMs: null,
    runtimeReadyMs: null,
    firstFrameAfterLoadMs: null,
    loadMs: null,
    dataMounted: false,
    syncsStarted: 0,
    syncsDone: 0,
    fail,
    // Called by the game once its first frame is on the canvas.
    firstFrame() {
      if (page.firstFrameMs !== null) return;
      page.firstFrameMs = performance.now();
      if (page.loadMs !== null) page.firstFrameAfterLoadMs = page.firstFrameMs - page.loadMs;
      $('loading').hidden = true;
    },
    // The game's own figures (level, points, pause, frame times) as an object.
    status() {
      if (!Module.calledRun) return null;
      return JSON.parse(Module.ccall('rowfall_web_status', 'string', [], []));
    },
    downloads: [],
    saved: () => !syncing && !pending,
    syncSaves,
  };
  window.RowfallPage = page;

  // Before anything is downloaded: a browser without WebGL cannot show the game.
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    fail('This browser cannot show the game: WebGL is not available.');
  }

  window.addEventListener('load', () => {
    page.loadMs = performance.now();
    if (page.firstFrameMs !== null) page.firstFrameAfterLoadMs = 0;
  });
  window.addEventListener('error', (e) => fail('The game stopped because of an error.', e.message));
  window.addEventListener('unhandledrejection', (e) => fail('The game stopped because of an error.', e.reason));
  window.addEventListener('pagehide', syncSaves);
  // A hidden page pauses the game (it is not drawn meanwhile) and writes its saves back.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    if (Module.calledRun) Module._rowfall_web_page_hidden();
    syncSaves();
  });
  for (const kind of ['pointerdown', 'touchstart', 'keydown']) {
    window.addEventListener(kind, unlockAudio, { capture: true, passive: true });
  }
  // Sideways on a phone the game waits upright (where the browser allows locking it).
  if (screen.orientation && screen.orientation.lock) {
    screen.orientation.lock('portrait').catch(() => {});
  }

  // One tab of the game at a time: two would each write their own progress over the other's.
  // The lock is held as long as the page lives; without the Web Locks API the game just starts.
  function loadGame() {
    const script = document.createElement('script');
    script.src = 'rowfall.js';
    script.async = true;
    script.onerror = () => fail('The game could not be downloaded.', 'rowfall.js');
    document.body.appendChild(script);
  }
  if (!failed) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('rowfall-saves', { ifAvailable: true }, (lock) => {
        if (!lock) {
          fail('Rowfall is already open in another tab or window of this browser. Close it, then try again here.');
          return undefined;
        }
        loadGame();
        return new Promise(() => {});
      });
    } else {
      loadGame();
    }
  }

  let lastError = '';
  window.Module = {
    canvas: $('canvas'),
    arguments: argumentsFromAddress(),
    preRun: [mountSaves],
    print: (text) => console.log(text),
    // The game's last error line, shown on the error page if it stops.
    printErr: (text) => { lastError = text; console.warn(text); },
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress(Number(m[1]) / Number(m[2]), 'Loading…');
      else if (text) progress(1, text === 'Running...' ? 'Starting…' : text);
    },
    monitorRunDependencies(left) {
      if (left === 0) progress(1, 'Starting…');
    },
    onRuntimeInitialized: () => { page.runtimeReadyMs = performance.now(); },
    onAbort: (what) => fail('The game stopped because of an error.', what),
    onExit: (code) => {
      if (code !== 0) fail('The game stopped (exit code ' + code + ').', lastError);
    },
    locateFile: (path) => path,
    // Canvas pixels at most (library.js): two device pixels or a little more to the CSS pixel
    // on a phone, where three would cost nine times the CSS size's pixels a frame. A number set
    // as window.rowfallPixelBudget before the page loads replaces it (0: no budget).
    pixelBudget: typeof window.rowfallPixelBudget === 'number' ? window.rowfallPixelBudget : 1.7e6,
    startedMs: started,
  };
})();
