// The browser build in Debian's headless Chromium through Playwright's driver:
//  1. a phone-sized page loads, becomes ready, a real touch on the first floor's "Free" card
//     (where the script's `where` says) opens the floor; the page is hidden, reloaded, and the
//     floor is still open;
//  2. one script run in the page and by the desktop binary leaves the same save (time stamps aside).
// usage: node browser_test.js WEB_DIR DESKTOP_BINARY ASSETS_DIR [SCREENSHOT.png]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, phone, run, ready } = require('./harness');

const [webDir, desktop, assets, screenshot] = process.argv.slice(2);
const kUnlock = 'Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade';
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

async function hide(page) {
  await page.evaluate(async () => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    await window.FarmTower.flush();
  });
}

// The phone's sound rules in the page: a new AudioContext waits for a gesture (headless Chromium
// lets it start at once), and what the game sends to the speakers is listened to: ftAudio.peak
// is the loudest sample since it was last set to 0.
function phoneAudio() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(options) {
      super(options);
      super.suspend();
    }
    resume() { return navigator.userActivation.isActive ? super.resume() : new Promise(() => {}); }
  };
  const heard = { peak: 0, context: null };
  window.ftAudio = heard;
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const made = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode && !this.ftHeard) {
      this.ftHeard = true;
      heard.context = target.context;
      const analyser = target.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      const samples = new Float32Array(analyser.fftSize);
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        for (const v of samples) heard.peak = Math.max(heard.peak, Math.abs(v));
      }, 20);
    }
    return made;
  };
}

async function audioState(page) {
  return page.evaluate(() => ({ state: window.ftAudio.context && window.ftAudio.context.state, peak: window.ftAudio.peak }));
}

// A real touch on the object at `path` (where the script's `where` puts it).
async function touch(page, path) {
  const where = await run(page, { cmd: 'where', path });
  if (!where.ok || !where.visible) return where;
  const at = await page.evaluate(([x, y]) => window.FarmTower.toPage(x, y), [where.x, where.y]);
  await page.touchscreen.tap(at.x, at.y);
  return Object.assign(where, { page: at });
}

// key -> [kind, value] of a save file, through Debian's sqlite3
function rows(file) {
  const out = execFileSync('sqlite3', ['-json', file, 'SELECT key, kind, value FROM prefs ORDER BY key']).toString();
  const map = {};
  for (const r of JSON.parse(out || '[]')) map[r.key] = [r.kind, String(r.value)];
  return map;
}

function isStamp(v) {
  const n = Number(v);
  return Number.isFinite(n) && n > 1.5e9 && n < 2.5e9;
}

async function tapTest(context, base) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (/renderer/i.test(m.text())) console.log('page: ' + m.text()); });
  await page.addInitScript(phoneAudio);
  const t0 = Date.now();
  await page.goto(base + '/?seed=1');
  await ready(page);
  console.log(`ready ${Date.now() - t0} ms after the page load began`);
  const loading = await page.evaluate(() => document.getElementById('message').hidden);
  check(loading, 'the loading message is gone once the game shows');
  await run(page, { cmd: 'advance', seconds: 0 }).catch(() => {});
  const level0 = await run(page, { cmd: 'probe', name: 'floor.1.level' });
  check(level0.ok && !level0.value, `floor 1 starts closed (${JSON.stringify(level0)})`);
  const text = await run(page, { cmd: 'text', path: kUnlock + '/Text' });
  check(text.text === 'Free', `the card says "Free" (${JSON.stringify(text)})`);
  const where = await run(page, { cmd: 'where', path: kUnlock });
  check(where.ok && where.visible, `where finds the card (${JSON.stringify(where)})`);
  const silent = await audioState(page);
  const at = await page.evaluate(([x, y]) => window.FarmTower.toPage(x, y), [where.x, where.y]);
  await page.touchscreen.tap(at.x, at.y);
  // the touch reaches the game with a later animation frame
  for (let i = 0; i < 100 && (await run(page, { cmd: 'probe', name: 'floor.1.level' })).value !== 1; i++)
    await page.waitForTimeout(100);
  const level1 = await run(page, { cmd: 'probe', name: 'floor.1.level' });
  check(level1.value === 1, `a touch at (${at.x}, ${at.y}) opened floor 1 (${JSON.stringify(level1)})`);
  await page.waitForTimeout(500);
  const started = await audioState(page);
  const effects0 = (await run(page, { cmd: 'probe', name: 'audio.effects' })).value || [];
  check(silent.state === 'suspended' && started.state === 'running' && started.peak > 0.01 && effects0.length > 0,
    `sound waits for the first touch, then plays (before ${JSON.stringify(silent)}, after ${JSON.stringify(started)}, ` +
    `effects ${JSON.stringify(effects0)})`);
  // frame rate while the factory works
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const start = performance.now();
    function tick() {
      n++;
      if (performance.now() - start < 2000) requestAnimationFrame(tick);
      else resolve(n * 1000 / (performance.now() - start));
    }
    requestAnimationFrame(tick);
  }));
  console.log(`frame rate ${fps.toFixed(1)} per second with floor 1 working`);
  // the phone turned: the canvas takes the new shape at the device's pixel ratio, and back
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(1000);
  const turned = await page.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
  const turnedWhere = await run(page, { cmd: 'where', path: kUnlock });
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(1000);
  const back = await page.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
  // the page's size times the pixel ratio: the game's picture within its 1080 x 1920, and
  // (drawn in software here) no more than 1080 x 1920 pixels in all
  const dpr = Number(process.env.FT_WEB_DPR || 3);
  const expect = (w, h) => {
    const r = Math.min(dpr, Math.max(1080 / w, 1920 / h), Math.sqrt(1080 * 1920 / (w * h)));
    return [Math.floor(w * r), Math.floor(h * r)];
  };
  const near = (a, b) => Math.abs(a[0] - b[0]) <= 1 && Math.abs(a[1] - b[1]) <= 1;
  check(near(turned, expect(844, 390)) && near(back, expect(390, 844)) && turnedWhere.ok,
    `the canvas follows the turned phone (${turned} then ${back}, for ${expect(844, 390)} and ${expect(390, 844)}; ` +
    `${JSON.stringify(turnedWhere)})`);
  await hide(page);
  await page.reload();
  await ready(page);
  const level2 = await run(page, { cmd: 'probe', name: 'floor.1.level' });
  check(level2.value === 1, `after hiding and reloading, floor 1 is still open (${JSON.stringify(level2)})`);
  // the save code leaves through the page's text field and comes back into a fresh save
  // a window still opening may not take the tap yet: try again for a while
  const tapWait = async (p, path) => {
    let r;
    for (let i = 0; i < 20; i++) {
      r = await run(p, { cmd: 'tap', path });
      if (r.ok) break;
      await p.waitForTimeout(250);
    }
    await p.waitForTimeout(800);
    return r;
  };
  await page.waitForTimeout(500);
  await tapWait(page, 'Win_NewFloorWindow/Root/btnOK');
  if (screenshot) {
    await page.waitForTimeout(3000);
    await page.screenshot({ path: screenshot });
  }
  // After the reload the sound waits again: the first touch opens the settings.
  await touch(page, 'Win_TopDataWindow/Root/up/btnSettings');
  await page.waitForTimeout(800);
  await soundSwitchTest(page);
  const exported = await tapWait(page, 'Win_SettingsWindow/Root/BG/btnExport');
  const code = await page.evaluate(() => !document.getElementById('transfer').hidden &&
    document.getElementById('transferCode').value);
  check(exported.ok && typeof code === 'string' && code.startsWith('FT1-'), `export shows the save code (${String(code).slice(0, 24)}...)`);
  check(errors.length === 0, `no page errors (${errors.join('; ')})`);
  await page.close();
  if (typeof code !== 'string') return;
  // the same code goes into a desktop save
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ft-web-code-'));
  try {
    fs.writeFileSync(path.join(dir, 'web.ftsave'), code + '\n');
    execFileSync(desktop, ['--save', path.join(dir, 'desktop.db'), '--assets', assets, '--import-save',
      path.join(dir, 'web.ftsave'), '--yes'], { stdio: 'pipe' });
    const level = (rows(path.join(dir, 'desktop.db'))['FLOOR_LEVEL_1_1'] || [])[1];
    check(level === '1', `the desktop takes the web's code (floor 1 at level ${level})`);
  } catch (e) {
    check(false, `the desktop takes the web's code (${e})`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  const other = await context.newPage();
  await other.goto(base + '/?seed=1&save=imported');
  await ready(other);
  const fresh = await run(other, { cmd: 'probe', name: 'floor.1.level' });
  await tapWait(other, 'Win_TopDataWindow/Root/up/btnSettings');
  await tapWait(other, 'Win_SettingsWindow/Root/BG/btnImport');
  await other.fill('#transferCode', code);
  await other.click('#transferOk');
  await tapWait(other, 'Win_SettingsWindow/Root/BG/btnImport');
  const reloaded = other.waitForEvent('load', { timeout: 20000 });
  const replace = await tapWait(other, 'Win_SettingsWindow/Root/confirm/btnReplace');
  await reloaded.catch(() => {});
  await ready(other);
  const imported = await run(other, { cmd: 'probe', name: 'floor.1.level' });
  check(!fresh.value && replace.ok && imported.value === 1,
    `the pasted code replaced a fresh save and the page came back on it (${JSON.stringify(replace)}, ${JSON.stringify(imported)})`);
  await other.close();
}

// The settings' sound and music switches silence what reaches the speakers, and bring it back.
async function soundSwitchTest(page) {
  const rows = 'Win_SettingsWindow/Root/BG/';
  const taps = [];
  const tap = async (path) => {
    taps.push((await run(page, { cmd: 'tap', path })).ok);
    await page.waitForTimeout(150);  // past the 0.1 s in which an effect is not played again
  };
  const effects = async () => ((await run(page, { cmd: 'probe', name: 'audio.effects' })).value || []).length;
  // two clicks of the vibration switch (it ends as it was), what they sounded like
  const listen = async () => {
    await page.waitForTimeout(300);
    await page.evaluate(() => { window.ftAudio.peak = 0; });
    const before = await effects();
    await tap(rows + 'rowVibrate/btn');
    await tap(rows + 'rowVibrate/btn');
    const heard = await audioState(page);
    return { effects: (await effects()) - before, peak: Number(heard.peak.toFixed(4)), state: heard.state,
      music: (await run(page, { cmd: 'probe', name: 'audio.music' })).value.playing };
  };
  const on = await listen();
  await tap(rows + 'rowSound/btn');
  await tap(rows + 'rowMusic/btn');
  const off = await listen();
  await tap(rows + 'rowSound/btn');
  await tap(rows + 'rowMusic/btn');
  const back = await listen();
  check(taps.every(Boolean) && on.state === 'running' && on.effects > 0 && on.peak > 0.01 && on.music &&
    off.effects === 0 && off.peak < 0.001 && !off.music && back.effects > 0 && back.peak > 0.01 && back.music,
    `the sound and music switches silence the speakers and bring them back (on ${JSON.stringify(on)}, ` +
    `off ${JSON.stringify(off)}, back on ${JSON.stringify(back)})`);
}

// A browser that refuses storage: the page says so and the game plays with its notice.
async function noStorageTest(context, base) {
  const page = await context.newPage();
  await page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  await page.goto(base + '/?seed=1&save=refused');
  await ready(page);
  await page.waitForTimeout(1500);
  const message = await page.evaluate(() => !document.getElementById('message').hidden &&
    document.getElementById('message').textContent);
  const windows = await run(page, { cmd: 'probe', name: 'windows' });
  const notice = await run(page, { cmd: 'text', path: 'Win_MsgTipWindow' });
  check(typeof message === 'string' && /not saved/.test(message) && /not being saved/.test(notice.text || ''),
    `without storage the page says so ("${message}") and the game's notice shows (${JSON.stringify(notice)}, ${JSON.stringify(windows)})`);
  await page.close();
  const old = await context.newPage();
  await old.addInitScript(() => { delete window.WebAssembly; });
  await old.goto(base + '/');
  const said = await old.evaluate(() => document.getElementById('message').textContent);
  check(/needs WebAssembly/.test(said), `without WebAssembly the page says so ("${said}")`);
  await old.close();
}

// A first start takes the browser's language, and so do the page's own messages (here: storage
// refused, and the save code's field). The page draws through WebGL when asked, as with a GPU.
async function languageTest(context, base) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  let renderer = '';
  page.on('console', (m) => { const r = m.text().match(/Window renderer: (.*)/); if (r) renderer = r[1]; });
  await page.addInitScript(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'de-DE' });
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  await page.goto(base + '/?seed=1&save=german&render=gl');
  await ready(page);
  const language = await run(page, { cmd: 'probe', name: 'language' });
  check(language.value === 'de', `a German browser starts the game in German (${JSON.stringify(language)})`);
  const said = await page.evaluate(() => [document.documentElement.lang, document.getElementById('message').textContent,
    document.getElementById('transferCancel').textContent]);
  check(said[0] === 'de' && said[1] === 'Dieser Browser verweigert hier das Speichern (privater Modus?): Du kannst spielen, ' +
    'aber dein Fortschritt wird nicht gespeichert.' && said[2] === 'Schließen', `the page speaks German (${JSON.stringify(said)})`);
  check(/^opengles2/.test(renderer) && errors.length === 0, `asked for WebGL, the page draws with it (${renderer}; ${errors.join('; ')})`);
  await page.close();
}

async function saveTest(context, base) {
  const script = [
    { cmd: 'advance', seconds: 1 },
    { cmd: 'tap', path: kUnlock },
    { cmd: 'advance', seconds: 3 },
    { cmd: 'tap', path: 'Win_NewFloorWindow/Root/btnOK' },
    { cmd: 'advance', seconds: 20 },
    { cmd: 'tap', path: 'Win_MainWindow/Root/Bottom/btnCollect' },
    { cmd: 'advance', seconds: 5 },
    { cmd: 'probe', name: 'coin.1' },
    { cmd: 'focus', value: false },
  ];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ft-web-save-'));
  try {
    fs.writeFileSync(path.join(dir, 'script.jsonl'), script.map((l) => JSON.stringify(l)).join('\n') + '\n');
    const desktopAnswers = execFileSync(desktop, ['--script', path.join(dir, 'script.jsonl'), '--seed', '1',
      '--save', path.join(dir, 'desktop.db'), '--assets', assets, '--log-level', 'error']).toString().trim().split('\n');
    const page = await context.newPage();
    await page.goto(base + '/?seed=1&fixed&save=compare');
    await ready(page);
    const webAnswers = [];
    for (const line of script) webAnswers.push(await page.evaluate((l) => window.FarmTower.run(l), JSON.stringify(line)));
    const bytes = await page.evaluate(() => Array.from(window.Module.FS.readFile('/save/compare.db')));
    fs.writeFileSync(path.join(dir, 'web.db'), Buffer.from(bytes));
    await page.close();
    const strip = (a) => JSON.stringify(Object.assign(JSON.parse(a), { line: 0 }));
    const unlike = script.map((l, i) => i).filter((i) => strip(desktopAnswers[i] || '{}') !== strip(webAnswers[i] || '{}'));
    check(desktopAnswers.length === script.length && unlike.length === 0,
      `the script's answers match (coin store ${JSON.parse(webAnswers[7]).value})` +
      unlike.map((i) => `; line ${i + 1}: desktop ${desktopAnswers[i]}, web ${webAnswers[i]}`).join(''));
    const d = rows(path.join(dir, 'desktop.db')), w = rows(path.join(dir, 'web.db'));
    const keys = [...new Set([...Object.keys(d), ...Object.keys(w)])].sort();
    const differ = keys.filter((k) => {
      if (!d[k] || !w[k]) return true;
      if (d[k][0] !== w[k][0]) return true;
      return d[k][1] !== w[k][1] && !(isStamp(d[k][1]) && isStamp(w[k][1]));
    });
    check(keys.length > 10 && differ.length === 0,
      `desktop and web saves agree on ${keys.length} keys, time stamps aside` +
      (differ.length ? `; differ: ${differ.map((k) => `${k} ${JSON.stringify(d[k])} vs ${JSON.stringify(w[k])}`).join(', ')}` : ''));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

(async () => {
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}`;
  let browser;
  try {
    browser = await phone(Number(process.env.FT_WEB_DPR || 3));
    const context = browser.context;
    await tapTest(context, base);
    await noStorageTest(context, base);
    await languageTest(context, base);
    await saveTest(context, base);
  } catch (e) {
    console.log('FAIL ' + (e && e.stack || e));
    failures++;
  } finally {
    if (browser) await browser.close();
    server.close();
  }
  console.log(failures ? `${failures} failure(s)` : 'all browser checks passed');
  process.exit(failures ? 1 : 0);
})();
