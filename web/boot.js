// Starts the game in the page: checks the browser, mounts the save on IndexedDB, loads the
// assets bundle and the wasm, keeps the save synced, and offers window.FarmTower to tests.
(function () {
  'use strict';
  var t = window.FarmTowerText;
  document.documentElement.lang = t.language;
  var message = document.getElementById('message');
  function say(text) {
    message.textContent = text;
    message.hidden = false;
  }

  var farmTower = { ready: false };
  var readyWaiters = [];
  farmTower.whenReady = function () {
    return farmTower.ready ? Promise.resolve() : new Promise(function (r) { readyWaiters.push(r); });
  };
  window.FarmTower = farmTower;

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say(t('webassembly'));
    return;
  }

  // until the first frame is drawn (the wasm and the assets take a while on a phone's network)
  say(t('loading'));
  var loading = message.textContent;

  var params = new URLSearchParams(location.search);
  var syncing = false, syncAgain = false, synced = [];

  // The save folder to IndexedDB; `done` runs once a sync begun after this call has ended.
  function sync(done) {
    if (done) synced.push(done);
    if (!Module.ftStorage) { synced.splice(0).forEach(function (f) { f(); }); return; }
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    var waiting = synced.splice(0);
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('saving to IndexedDB failed', err);
      waiting.forEach(function (f) { f(); });
      if (syncAgain || synced.length) { syncAgain = false; sync(); }
    });
  }

  function mountSave() {
    FS.mkdir('/tmp/farmtower');
    FS.mkdir('/nosave');
    FS.chmod('/nosave', 365);  // 0555: the store finds it read-only and says so
    FS.mkdir('/save');
    var idb = null;
    try { idb = window.indexedDB; } catch (e) { idb = null; }
    if (!idb) {
      Module.ftStorage = false;
      say(t('storage'));
      return;
    }
    FS.mount(IDBFS, {}, '/save');
    Module.addRunDependency('farmtower-save');
    FS.syncfs(true, function (err) {
      Module.ftStorage = !err;
      if (err) say(t('storageFailed'));
      Module.removeRunDependency('farmtower-save');
    });
  }

  // Whether WebGL would be drawn on the CPU (no GPU: SwiftShader, llvmpipe) or is missing; then
  // the game draws in software into a 2D canvas, several times cheaper. ?render=gl|software
  // chooses (tests).
  function softwareOnly() {
    var asked = params.get('render');
    if (asked === 'gl' || asked === 'software') return asked === 'software';
    try {
      var gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return true;
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      var name = String(info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER));
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /SwiftShader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return true;
    }
  }

  // The canvas's pixels: the page's size times the device's pixel ratio, but the game's
  // letterboxed picture no larger than its 1080 x 1920 reference (more pixels show nothing more),
  // and drawn in software no more than 1080 x 1920 pixels in all (a phone's 3x screen would
  // draw a fifth more for little to see). ?fullres keeps the device's ratio (bench/web_fps.sh).
  var fullResolution = params.has('fullres');
  function pixelRatio() {
    var dpr = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1;
    var r = Module.canvas.getBoundingClientRect();
    var w = Math.max(1, r.width), h = Math.max(1, r.height);
    if (fullResolution) return dpr;
    var ratio = Math.min(dpr, Math.max(1080 / w, 1920 / h));
    return Module.ftSoftware ? Math.min(ratio, Math.sqrt(1080 * 1920 / (w * h))) : ratio;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    ftStorage: false,
    ftSoftware: softwareOnly(),
    ftPixelRatio: pixelRatio,
    ftFixed: params.has('fixed'),
    // another save in the same browser (tests): ?save=NAME keeps /save/NAME.db
    ftSaveName: /^[A-Za-z0-9-]{1,32}$/.test(params.get('save') || '') ? params.get('save') : 'save',
    ftSeed: Number(params.get('seed')) > 0 ? Number(params.get('seed')) : Math.floor(Math.random() * 4294967296),
    preRun: [mountSave],
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    ftReady: function () {
      if (message.textContent === loading) message.hidden = true;
      farmTower.ready = true;
      readyWaiters.splice(0).forEach(function (r) { r(); });
    },
    ftFailed: function (key) { say(t(key)); },
    ftRestart: function () { farmTower.flush().then(function () { location.reload(); }); },
    onAbort: function (what) { say(t('stopped', what)); }
  };

  // One automation line (docs/AUTOMATION.md's JSON format; an object is turned into one) and its answer.
  farmTower.run = function (line) {
    if (typeof line !== 'string') line = JSON.stringify(line);
    return farmTower.whenReady().then(function () {
      var answer = Module.ccall('ft_run', 'string', ['string'], [line]);
      sync();
      return answer;
    });
  };
  // A canvas point (1080 x 1920 reference units) as page pixels, where a finger would touch it.
  farmTower.toPage = function (x, y) {
    var packed = Module.ccall('ft_to_page', 'number', ['number', 'number'], [x, y]);
    var r = Module.canvas.getBoundingClientRect();
    return { x: r.left + Math.floor(packed / 65536), y: r.top + packed % 65536 };
  };
  // Where the animation frames' time went since the last call (bench/web_fps.sh): frames and
  // milliseconds in the game's step, its drawing and its present.
  farmTower.frameTimes = function () {
    return JSON.parse(Module.ccall('ft_frame_times', 'string', [], []));
  };
  // Resolves once everything saved so far is in IndexedDB.
  farmTower.flush = function () { return new Promise(function (r) { sync(r); }); };

  // A hidden page is the phone losing focus: the game saves, the save goes to IndexedDB.
  function focus(on) {
    if (!farmTower.ready) return;
    Module.ccall('ft_focus', null, ['number'], [on ? 1 : 0]);
    if (!on) sync();
  }
  document.addEventListener('visibilitychange', function () { focus(document.visibilityState === 'visible'); });
  window.addEventListener('pagehide', function () { focus(false); });
  setInterval(function () { sync(); }, 3000);  // a change reaches IndexedDB within a few seconds

  // Browsers refuse sound before a gesture: the first tap starts it.
  function startAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (k) { window.addEventListener(k, startAudio, true); });
  // no page zoom or scroll from the player's drags and pinches
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  Module.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // Save codes: shown in a text field (and copied when the browser lets us); a code pasted into
  // the field is what the game's import reads.
  var transfer = document.getElementById('transfer');
  var transferCode = document.getElementById('transferCode');
  var transferText = document.getElementById('transferText');
  var transferOk = document.getElementById('transferOk');
  var pasted = '';
  function openTransfer(text, code, okLabel, ok) {
    transferText.textContent = text;
    transferCode.value = code;
    transferOk.textContent = okLabel;
    transferOk.onclick = ok;
    transfer.hidden = false;
  }
  document.getElementById('transferCancel').textContent = t('close');
  document.getElementById('transferCancel').onclick = function () { transfer.hidden = true; };
  Module.ftCopy = function (code) {
    try { if (navigator.clipboard) navigator.clipboard.writeText(code).catch(function () {}); } catch (e) {}
    openTransfer(t('exportCode'), code, t('select'),
      function () { transferCode.select(); try { document.execCommand('copy'); } catch (e) {} });
  };
  Module.ftPaste = function () {
    if (pasted) { var code = pasted; pasted = ''; transfer.hidden = true; return code; }
    openTransfer(t('importCode'), '', t('keep'),
      function () { pasted = transferCode.value.trim(); transfer.hidden = true; });
    return '';
  };

  function load(src) {
    var s = document.createElement('script');
    s.async = false;  // in order: the bundle registers before the game starts
    s.src = src;
    s.onerror = function () { say(t('loadFailed', src)); };
    document.body.appendChild(s);
  }
  load('farmtower-data.js');
  load('farmtower.js');
})();
