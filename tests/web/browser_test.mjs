// The web build in Debian's chromium on a phone-sized touch screen. One scenario per run:
//   node browser_test.mjs SITE SCENARIO    (loads, dense-screen, tap-starts, drag-slides,
//                                           autoplay-and-reload, run-ends, second-tab-waits,
//                                           screenshot-downloads, hidden-pauses)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { drag, frames, openGame, phone, status, waitStatus, withSite } from './harness.mjs';
import { decodePng } from './png.mjs';

// Grey levels of a band of the page's capture, side x side.
async function grab(page, top, bottom) {
  const y = Math.round(phone.height * top), h = Math.round(phone.height * (bottom - top));
  const png = decodePng(await page.screenshot({ clip: { x: 0, y, width: phone.width, height: h }, scale: 'css' }));
  const grey = [];
  for (let j = 0; j < side; j++) {
    for (let i = 0; i < side; i++) {
      const px = Math.floor(i * png.width / side), py = Math.floor(j * png.height / side);
      const o = (py * png.width + px) * png.channels;
      grey.push((png.pixels[o] + png.pixels[o + 1] + png.pixels[o + 2]) / 3);
    }
  }
  return grey;
}

const side = 64;
// The shift that best lays b over a: sideways with the rows wrapping round, and up or down as
// the view follows the ball. In probe pixels, with how much better it fits than no shift.
function bestShift(a, b) {
  const score = (dx, dy) => {
    let sum = 0, n = 0;
    for (let y = Math.max(0, -dy); y < Math.min(side, side - dy); y++) {
      for (let x = 0; x < side; x++) {
        sum += Math.abs(a[y * side + x] - b[(y + dy) * side + ((x + dx + side) % side)]);
        n++;
      }
    }
    return sum / n;
  };
  let best = { shift: 0, dy: 0, score: Infinity };
  for (let dy = -side / 2; dy <= side / 2; dy++) {
    for (let dx = -side / 2; dx < side / 2; dx++) {
      const v = score(dx, dy);
      if (v < best.score) best = { shift: dx, dy, score: v };
    }
  }
  let still = Infinity;
  for (let dy = -side / 2; dy <= side / 2; dy++) still = Math.min(still, score(0, dy));
  return { shift: best.shift, dy: best.dy, gain: still - best.score };
}

const centre = { x: phone.width / 2, y: phone.height * 0.6 };

async function start(page) {
  const before = await status(page);
  assert.equal(before.timeScale, 0, 'the game waits for a tap before it starts');
  await page.touchscreen.tap(centre.x, centre.y);
  return waitStatus(page, (s) => s.timeScale > 0, 20000, 'the game to start after a tap');
}

const scenarios = {
  async loads(browser, url) {
    const { page } = await openGame(browser, url);
    await frames(page, 10);
    const shown = await page.evaluate(() => ({
      loading: !document.getElementById('loading').hidden,
      error: !document.getElementById('error').hidden,
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      ratio: devicePixelRatio,
    }));
    assert.deepEqual(page.problems, [], 'no errors while loading');
    assert.equal(shown.loading, false, 'the loading bar is gone once the game draws');
    assert.equal(shown.error, false);
    // The canvas fills the phone's screen at its pixel density.
    assert.deepEqual(shown.canvas, [phone.width * shown.ratio, phone.height * shown.ratio]);
  },

  async 'dense-screen'(browser, url) {
    // Three device pixels to the CSS pixel: the canvas still fills the screen, with at most the
    // page's pixel budget behind it (two to the CSS pixel at least), and a tap lands where it is.
    const { page } = await openGame(browser, url, { scale: 3 });
    const shown = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { backing: [c.width, c.height], css: [box.width, box.height], budget: Module.pixelBudget };
    });
    assert.deepEqual(shown.css, [phone.width, phone.height], 'the canvas fills the screen');
    const [w, h] = shown.backing;
    assert.ok(w * h <= shown.budget, `no more canvas pixels than the budget: ${w}x${h}`);
    assert.ok(w >= 2 * phone.width && h >= 2 * phone.height, `two device pixels at least: ${w}x${h}`);
    assert.ok(Math.abs(w / h - phone.width / phone.height) < 0.01, `the screen's shape: ${w}x${h}`);
    await start(page);
    assert.deepEqual(page.problems, []);
  },

  async 'tap-starts'(browser, url) {
    const { page } = await openGame(browser, url);
    await frames(page, 5);
    const idle = await status(page);
    await frames(page, 30);
    assert.equal((await status(page)).timeScale, 0, 'nothing moves before the tap');
    assert.equal(idle.points, 0);
    await start(page);
    assert.deepEqual(page.problems, []);
  },

  async 'drag-slides'(browser, url) {
    // Frames of 1/60 s of play each: the ball is still on its way down when the finger comes.
    const { page } = await openGame(browser, url, { query: '?fixed-step' });
    await start(page);
    await frames(page, 15);
    // The rows below the ball, with and without a finger sliding them: a drag moves them
    // sideways; the same time without a finger does not. (The first drag also waits out the
    // start's fade.)
    const band = [0.45, 0.78];  // above the start buttons, which stay put
    const left = { x: centre.x - 80, y: centre.y }, right = { x: centre.x + 80, y: centre.y };
    await drag(page, left, right);
    const c = await grab(page, ...band);
    await page.waitForTimeout(200);
    const d = await grab(page, ...band);
    await drag(page, right, left);
    const e = await grab(page, ...band);
    const still = bestShift(c, d), slid = bestShift(d, e);
    assert.ok(Math.abs(slid.shift) >= 4 && slid.gain > 0.5,
      `a drag slides the rows sideways: ${JSON.stringify(slid)}`);
    assert.ok(Math.abs(still.shift) <= 1, `without a finger they stay: ${JSON.stringify(still)}`);
    assert.deepEqual(page.problems, []);
  },

  async 'autoplay-and-reload'(browser, url) {
    const { page, context } = await openGame(browser, url, { query: '?autoplay&fixed-step&seed=3' });
    const done = await waitStatus(page, (s) => s.levelsCompleted >= 1, 240000, 'a level completed by the built-in player');
    assert.ok(done.level >= 2, `the next level is on (${done.level})`);
    const level = (await status(page)).level;
    // The level change is written back to IndexedDB; a reload picks it up.
    await page.waitForFunction(() => RowfallPage.syncsDone > 0 && RowfallPage.saved(), null, { timeout: 20000 });
    assert.deepEqual(page.problems, []);
    await page.close();
    const again = await openGame(browser, url, { context });
    const after = await status(again.page);
    assert.equal(after.level, level, 'a reload starts on the saved level');
    assert.deepEqual(again.page.problems, []);
  },

  async 'run-ends'(browser, url) {
    // A run with a frame limit ends in the page as on the desktop; its figures stay readable.
    const { page } = await openGame(browser, url, { query: '?frames=30&fixed-step' });
    const s = await waitStatus(page, (t) => t.over, 30000, 'the run to end');
    assert.equal(s.frames, 30);
    await page.waitForTimeout(300);
    assert.deepEqual(await status(page), s, 'the figures after the end are those of the end');
    assert.deepEqual(page.problems, []);
  },

  async 'second-tab-waits'(browser, url) {
    // Two tabs would write their progress over each other's: the second one explains instead.
    const { page, context } = await openGame(browser, url);
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => !document.getElementById('error').hidden, null, { timeout: 20000 });
    assert.match(await second.textContent('#error-text'), /already open in another tab/);
    assert.equal(await second.evaluate(() => typeof Module.calledRun), 'undefined', 'the game never started there');
    await frames(page, 5);
    assert.deepEqual(page.problems, []);
  },

  async 'screenshot-downloads'(browser, url) {
    const context = await browser.newContext({
      viewport: phone, deviceScaleFactor: 1, hasTouch: true, acceptDownloads: true,
    });
    const { page } = await openGame(browser, url, { context });
    await frames(page, 5);
    // F12 saves a screenshot; in a page it arrives as a download, a PNG of the screen.
    const download = page.waitForEvent('download', { timeout: 30000 });
    await page.keyboard.press('F12');
    const file = await download;
    assert.match(file.suggestedFilename(), /\.png$/);
    const png = decodePng(fs.readFileSync(await file.path()));
    assert.deepEqual([png.width, png.height], [phone.width, phone.height]);
    // Offered once and gone from the page's memory.
    assert.equal(await page.evaluate(() => FS.readdir('/pictures').filter((f) => f.endsWith('.png')).length), 0);
    assert.deepEqual(page.problems, []);
  },

  async 'hidden-pauses'(browser, url) {
    const { page } = await openGame(browser, url);
    await start(page);
    await frames(page, 10);
    assert.equal((await status(page)).paused, false);
    // The tab goes to the background, as when the phone's user switches apps.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await frames(page, 3);
    const s = await waitStatus(page, (t) => t.paused, 10000, 'the pause panel');
    assert.equal(s.timeScale, 0, 'play stops while the page is hidden');
    assert.ok(await page.evaluate(() => RowfallPage.syncsStarted) >= 0);
    assert.deepEqual(page.problems, []);
  },
};

const [site, name] = process.argv.slice(2);
if (!site || !scenarios[name]) {
  console.error(`usage: node browser_test.mjs SITE (${Object.keys(scenarios).join('|')})`);
  process.exit(2);
}
await withSite(site, (browser, url) => scenarios[name](browser, url));
console.log(`${name}: passed`);
