// Measures the browser build's budgets and prints them: the download (gzip, everything the page
// fetches) at most 5 MB, the first frame at most 1.5 s after the page's load event, steady frames
// at most 16.7 ms at 390x844 in headless Chromium. Exit code 1 when one is over.
//   node budgets.mjs SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { frames, openGame, phone, status, withSite } from './harness.mjs';

const site = process.argv[2];
if (!site) {
  console.error('usage: node budgets.mjs SITE');
  process.exit(2);
}
const MB = 1024 * 1024;
let over = false;
function report(name, value, limit, unit, detail = '') {
  const ok = value <= limit;
  if (!ok) over = true;
  console.log(`${ok ? 'ok  ' : 'OVER'} ${name}: ${value.toFixed(unit === 'MB' ? 2 : 1)} ${unit} (budget ${limit} ${unit})${detail ? '  ' + detail : ''}`);
}

const parts = ['index.html', 'page.js', 'rowfall.js', 'rowfall.wasm', 'rowfall.data'];
let total = 0;
const sizes = [];
for (const file of parts) {
  const gz = zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
  total += gz;
  sizes.push(`${file} ${(gz / MB).toFixed(2)}`);
}
report('download, gzip', total / MB, 5, 'MB', sizes.join(', '));

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const pct = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.round(p * (v.length - 1)))];

await withSite(site, async (browser, url) => {
  const firsts = [], fromStart = [];
  for (let i = 0; i < 3; i++) {
    const { page, context } = await openGame(browser, url, { scale: 1 });
    const t = await page.evaluate(() => [RowfallPage.firstFrameAfterLoadMs, RowfallPage.firstFrameMs]);
    firsts.push(t[0]);
    fromStart.push(t[1]);
    await context.close();
  }
  report('first frame after load', median(firsts), 1500, 'ms',
    `(median of 3; ${median(fromStart).toFixed(0)} ms after navigation)`);

  // The last run is for comparison only: three device pixels to the CSS pixel without the
  // page's pixel budget (window.rowfallPixelBudget = 0), what the budget saves.
  for (const [scale, budget] of [[1, null], [3, null], [3, 0]]) {
    const context = await browser.newContext({
      viewport: phone, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
    });
    if (budget !== null) await context.addInitScript((b) => { window.rowfallPixelBudget = b; }, budget);
    const { page } = await openGame(browser, url, { query: '?autoplay&fixed-step', context });
    await frames(page, 120);
    const intervals = await page.evaluate(() => new Promise((resolve) => {
      const t = [];
      let last = performance.now();
      const step = (now) => {
        t.push(now - last);
        last = now;
        if (t.length < 300) requestAnimationFrame(step); else resolve(t.slice(1));
      };
      requestAnimationFrame(step);
    }));
    const s = await status(page);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const detail = `95th percentile ${pct(intervals, 0.95).toFixed(1)} ms; the game's own work per frame median ${s.frameMsMedian} ms, 95th ${s.frameMs95} ms; canvas ${canvas.join('x')}`;
    const what = `steady frames at 390x844, device pixel ratio ${scale} (median display frame)`;
    if (budget === null) {
      report(what, median(intervals), 16.7, 'ms', detail);
    } else {
      console.log(`info ${what} without the pixel budget: ${median(intervals).toFixed(1)} ms  ${detail}`);
    }
    await context.close();
  }
});
process.exit(over ? 1 : 0);
