// The headless game under node plays a seeded run exactly as the native program does: the same
// JSON summary (the memory figure aside) and the same saves, byte for byte; a wrong argument
// ends both alike.   node node_summary_test.mjs SITE NATIVE_ROWFALL
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [site, native] = process.argv.slice(2);
if (!site || !native) {
  console.error('usage: node node_summary_test.mjs SITE NATIVE_ROWFALL');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rowfall-web-'));

function run(which, args, folder) {
  const options = { encoding: 'utf8', maxBuffer: 64 << 20, timeout: 240000 };
  const result = which === 'native'
    ? spawnSync(native, [...args, '--data-dir', folder], options)
    // The web build reads its packed files from its own folder; the saves go to the host folder.
    : spawnSync(process.execPath, ['rowfall.js', ...args, '--data-dir', '/host'],
      { ...options, cwd: site, env: { ...process.env, ROWFALL_HOST_FOLDER: folder } });
  if (result.error) throw result.error;
  return result;
}

function summary(text) {
  const line = text.trim().split('\n').pop();
  const json = JSON.parse(line);
  delete json.peakMemoryKB;
  return json;
}

// The saves; the native program's lock file holds its process id and is no save (a page keeps
// one tab of the game at a time by a Web Lock instead).
function files(folder) {
  const out = {};
  for (const name of fs.readdirSync(folder).sort()) {
    if (name !== 'instance.lock') out[name] = fs.readFileSync(path.join(folder, name), 'utf8');
  }
  return out;
}

try {
  const cases = [
    ['--headless', '--seed', '5', '--levels', '2', '--autoplay-skill', '0.6', '--json'],
    ['--headless', '--seed', '11', '--frames', '1500', '--autoplay-reckless', '--json'],
  ];
  for (const [i, args] of cases.entries()) {
    const a = path.join(work, `native-${i}`), b = path.join(work, `web-${i}`);
    fs.mkdirSync(a);
    fs.mkdirSync(b);
    const n = run('native', args, a);
    const w = run('web', args, b);
    assert.equal(n.status, 0, n.stderr);
    assert.equal(w.status, 0, w.stderr);
    assert.deepEqual(summary(w.stdout), summary(n.stdout), `summary of ${args.join(' ')}`);
    const saved = files(a);
    assert.ok(Object.keys(saved).length > 0, 'the native run saved something');
    assert.deepEqual(files(b), saved, `saves of ${args.join(' ')}`);
    // A second run goes on from the saves alike.
    const n2 = run('native', args, a), w2 = run('web', args, b);
    assert.deepEqual(summary(w2.stdout), summary(n2.stdout), `second run of ${args.join(' ')}`);
    assert.deepEqual(files(b), files(a));
  }
  const bad = ['--frames', 'many'];
  const n = run('native', bad, path.join(work, 'native-0')), w = run('web', bad, path.join(work, 'web-0'));
  assert.equal(n.status, 2);
  assert.equal(w.status, 2, 'a wrong argument ends the web build with 2 too');
  console.log('node summary: passed');
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
