// Captures of the page at chosen frames of a seeded run, to set beside the desktop's own
// pictures of the same frames (rowfall --headless --fixed-step ... --screenshot-at FRAME:PATH).
// The display's frame callbacks are held back from the frame on, so the picture is of that frame
// (or, when the game's frame ran after the poll in the same display frame, the next one: the
// frame drawn is printed). Pausing emscripten's own loop would end the program.
//   node captures.mjs [--viewport WxH] [--scale R] SITE OUTDIR NAME:QUERY:FRAME...
//   e.g. node captures.mjs build/web/site out 'play:?autoplay&fixed-step&seed=3:250'
// The viewport is a phone's (390x844) unless given; at pixel ratio 2, 360x640 is the desktop's
// headless screen (720x1280), where a seeded run plays the same as on the desktop.
import fs from 'node:fs';
import path from 'node:path';
import { openGame, phone, status, withSite } from './harness.mjs';

const argv = process.argv.slice(2);
let viewport = phone;
let scale = 2;
while (argv[0] === '--viewport' || argv[0] === '--scale') {
  const [flag, value] = argv.splice(0, 2);
  const m = /^([0-9]+)x([0-9]+)$/.exec(value || '');
  if (flag === '--viewport' && m) {
    viewport = { width: Number(m[1]), height: Number(m[2]) };
  } else if (flag === '--scale' && /^[0-9]+(\.[0-9]+)?$/.test(value || '') && Number(value) > 0) {
    scale = Number(value);
  } else {
    console.error('captures: --viewport takes WIDTHxHEIGHT, --scale a device pixel ratio');
    process.exit(2);
  }
}
const [site, outDir, ...shots] = argv;
const parsed = shots.map((s) => {
  const m = /^([a-z0-9_-]+):([^:]*):([0-9]+)$/.exec(s);
  return m && { name: m[1], query: m[2], frame: Number(m[3]) };
});
if (!site || !outDir || !parsed.length || parsed.some((p) => !p)) {
  console.error('usage: node captures.mjs [--viewport WxH] [--scale R] SITE OUTDIR NAME:QUERY:FRAME...');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

await withSite(site, async (browser, url) => {
  for (const shot of parsed) {
    const context = await browser.newContext({
      viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
    });
    await context.addInitScript(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.rowfallHold = false;
      window.requestAnimationFrame = (callback) => (window.rowfallHold ? 0 : raf(callback));
    });
    const { page } = await openGame(browser, url, { query: shot.query, context });
    await page.waitForFunction((n) => {
      const s = RowfallPage.status();
      if (!s || s.frames < n) return false;
      window.rowfallHold = true;
      return true;
    }, shot.frame, { polling: 'raf', timeout: 240000 });
    await page.waitForTimeout(100);
    const s = await status(page);
    const file = path.join(outDir, `web_${shot.name}.png`);
    await page.screenshot({ path: file });
    if (page.problems.length) throw new Error(`${shot.name}: ${page.problems.join('; ')}`);
    console.log(`${file}: frame ${s.frames} (asked ${shot.frame}), level ${s.level}, points ${s.points}, deaths ${s.deaths}`);
    await context.close();
  }
});
