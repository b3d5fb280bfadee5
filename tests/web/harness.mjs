// Shared by the browser tests and the budgets: the web build served on loopback, and Debian's
// chromium driven by playwright-core with a phone's viewport and touch.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

export const phone = { width: 390, height: 844 };

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('chromium was not found on PATH (scripts/setup installs Debian\'s chromium)');
}

export async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox cannot start as root; an ordinary user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), args, headless: true });
}

// A page on the served site with a phone's screen; every console error, page error and failed
// request is collected in page.problems.
export async function openGame(browser, url, { query = '', scale = 2, context } = {}) {
  const ctx = context || await browser.newContext({
    viewport: phone, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
  });
  const page = await ctx.newPage();
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => page.problems.push('request failed: ' + r.url()));
  page.on('response', (r) => { if (r.status() >= 400) page.problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  await page.goto(url + query);
  await waitFirstFrame(page);
  return { page, context: ctx };
}

export async function waitFirstFrame(page, timeout = 60000) {
  await page.waitForFunction(
    () => window.RowfallPage && (RowfallPage.firstFrameMs !== null || RowfallPage.errors.length > 0),
    null, { timeout });
  const errors = await page.evaluate(() => RowfallPage.errors);
  if (errors.length) throw new Error('the page failed: ' + errors.join('; '));
}

export const status = (page) => page.evaluate(() => RowfallPage.status());

export async function waitStatus(page, predicate, timeout, what) {
  const start = Date.now();
  for (;;) {
    const s = await status(page);
    if (s && predicate(s)) return s;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}

// Waits for n frames of the game (the browser may run slower than the display).
export async function frames(page, n) {
  const s = await status(page);
  await waitStatus(page, (t) => t.frames >= s.frames + n, 60000, `${n} frames`);
}

// A finger drag through the DevTools protocol: down, moves, up, a frame apart.
export async function drag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

export async function withSite(site, body) {
  if (!fs.existsSync(path.join(site, 'index.html')) || !fs.existsSync(path.join(site, 'rowfall.wasm'))) {
    throw new Error(`no web build in ${site} (cmake --build --preset web)`);
  }
  const { server, url } = await serve(site, 0);
  const browser = await launch();
  try {
    return await body(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
}

export function gitRoot() {
  return execFileSync('git', ['rev-parse', '--show-toplevel'], { encoding: 'utf8' }).trim();
}
