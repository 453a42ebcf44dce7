// Frame rate of the browser build with three floors at work, in headless Chromium as a
// 390 x 844 phone at each pixel ratio given: animation frames a second, and where a frame's time
// goes (the whole main-loop callback, and in it the game's step, its drawing and its present).
// A bench: it prints and never fails on a figure.
// usage: node fps_bench.js WEB_DIR SECONDS DPR... [--shot DIR] [--page QUERY]
//   DIR gets phone-DPR.png; QUERY adds page options (render=gl|software, fullres)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, phone, run, ready } = require('./harness');

const args = process.argv.slice(2);
const shotAt = args.indexOf('--shot');
const shots = shotAt >= 0 ? args.splice(shotAt, 2)[1] : null;
const pageAt = args.indexOf('--page');
const query = pageAt >= 0 ? '&' + args.splice(pageAt, 2)[1] : '';
const [webDir, secondsArg, ...ratios] = args;
const seconds = Number(secondsArg);

// Three floors of the first factory at level 5, past the first-minute guide.
function threeFloors() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ft-fps-'));
  try {
    const file = path.join(dir, 'three.db');
    execFileSync('sqlite3', [file, `CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);
      INSERT INTO prefs VALUES('FLOOR_LEVEL_1_1','int',5),('FLOOR_LEVEL_2_1','int',5),('FLOOR_LEVEL_3_1','int',5),
      ('GuideStep','int',3),('Gold','text','100');`]);
    return Array.from(fs.readFileSync(file));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Times every animation-frame callback the page runs (emscripten's main loop is one of them).
function countFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  const stats = { on: false, frames: 0, busy: [], start: 0 };
  window.ftFps = stats;
  window.requestAnimationFrame = (cb) => raf((t) => {
    const a = performance.now();
    cb(t);
    if (stats.on) stats.busy.push(performance.now() - a);
  });
  const tick = () => {
    if (stats.on) stats.frames++;
    raf(tick);
  };
  raf(tick);
}

// CPU seconds so far of every process this one started (the browser's), from /proc.
function browserCpuSeconds() {
  const parent = new Map(), ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(f[1]));
      ticks.set(Number(name), Number(f[11]) + Number(f[12]));
    } catch (e) { /* gone meanwhile */ }
  }
  let sum = 0;
  for (const [pid, t] of ticks) {
    let p = parent.get(pid);
    while (p && p !== process.pid) p = parent.get(p);
    if (p === process.pid) sum += t;
  }
  return sum / 100;  // USER_HZ
}

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : 0;
}

async function measure(base, dpr, save) {
  const browser = await phone(dpr);
  try {
    const prep = await browser.context.newPage();
    await prep.goto(base + '/?seed=1&save=fpsprep');
    await ready(prep);
    await prep.evaluate(async (bytes) => {
      window.Module.FS.writeFile('/save/fps.db', new Uint8Array(bytes));
      await window.FarmTower.flush();
    }, save);
    await prep.close();
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.addInitScript(countFrames);
    let renderer = '';
    page.on('console', (m) => { const t = m.text().match(/Window renderer: (.*)/); if (t) renderer = t[1]; });
    await page.goto(base + '/?seed=1&save=fps' + query);
    await ready(page);
    await page.waitForTimeout(3000);  // the first frames and a welcome-back window, if any
    const windows = await run(page, { cmd: 'probe', name: 'windows' });
    const floors = [];
    for (const id of [1, 2, 3]) floors.push((await run(page, { cmd: 'probe', name: `floor.${id}.level` })).value);
    await page.evaluate(() => { window.FarmTower.frameTimes(); window.ftFps.on = true; window.ftFps.start = performance.now(); });
    const cpu0 = browserCpuSeconds(), wall0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const cpu = (browserCpuSeconds() - cpu0) / ((Date.now() - wall0) / 1000);
    const r = await page.evaluate(() => {
      const s = window.ftFps;
      s.on = false;
      return { frames: s.frames, ms: performance.now() - s.start, busy: s.busy, game: window.FarmTower.frameTimes(),
        canvas: [window.Module.canvas.width, window.Module.canvas.height] };
    });
    if (shots) await page.screenshot({ path: path.join(shots, `phone-${dpr}${query.replace(/[^a-z0-9=]+/gi, '-')}.png`) });
    const busy = r.busy.slice().sort((a, b) => a - b);
    const mean = (x) => (r.game.frames ? x / r.game.frames : 0).toFixed(2);
    const busyMean = busy.reduce((a, b) => a + b, 0) / Math.max(1, busy.length);
    console.log(`DPR ${dpr}${query ? ' (' + query.slice(1) + ')' : ''}: canvas ${r.canvas.join(' x ')}, ${renderer}; ` +
      `floors at ${floors.join('/')}; ${(r.frames * 1000 / r.ms).toFixed(1)} frames a second; ` +
      `main loop ${busyMean.toFixed(2)} ms a frame (p95 ${percentile(busy, 0.95).toFixed(2)}): ` +
      `game step and drawing ${mean(r.game.step)}, into the canvas ${mean(r.game.present)}; ` +
      `${r.game.drawn} of ${r.game.frames} frames drawn; the browser's processes ${(cpu * 100).toFixed(0)} % of a core; windows ${JSON.stringify(windows.value)}` +
      `${errors.length ? '; page errors: ' + errors.join('; ') : ''}`);
  } finally {
    await browser.close();
  }
}

(async () => {
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}`;
  const save = threeFloors();
  try {
    for (const dpr of ratios) await measure(base, Number(dpr), save);
  } finally {
    server.close();
  }
})().catch((e) => {
  console.error(e && e.stack || e);
  process.exit(1);
});
