// The page shell around the game's program (zuno.js): turns the page address into the
// program's arguments, fetches the content packs that the page names (window.zunoPacks,
// written into index.html by the build; the boot pack from the start, the others when the
// game asks, through window.zuno.fetchPack; each checked whole by packs.js), shows the boot
// pack's progress and any fault,
// installs the service worker that keeps the game for offline play (sw.js), and switches
// off what the browser would otherwise do with touches (scrolling, pull-to-refresh, pinch
// and double-tap zoom, text selection, long-press menus).
//   ?catalog=URL   the catalogue service's base address (checked by the game)
//   ?scene=NAME    start in another scene (with the process-wide services)
//   ?seed=N        seed of the random numbers
//   ?trace=1       every trace line to the console; for tests, window.zuno.where(target)
//                  (a runner target's place on the logical screen) and window.zuno.stats()
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var args = [];
  [['catalog', '--catalog'], ['scene', '--scene'], ['seed', '--seed']].forEach(function (p) {
    var value = params.get(p[0]);
    if (value !== null && value !== '') args.push(p[1], value);
  });
  var trace = params.get('trace') === '1';
  if (trace) args.push('--console-trace');

  var canvas = document.getElementById('screen');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var problem = document.getElementById('problem');

  var ready = false;   // the program has started: its functions may be called

  function showProblem(text) {
    if (text) document.getElementById('problem-text').textContent = text;
    loading.classList.add('done');
    problem.classList.add('shown');
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      ready = true;
      loading.classList.add('done');
    },
    onAbort: function () { showProblem(); },
  };
  if (!window.WebAssembly) showProblem('This browser cannot play the game.');

  var zuno = window.zuno = window.zuno || {};

  // Content packs: one fetch each, shared by every ask; a failed one is fetched afresh when
  // asked again. A fetch has its deadlines (no bytes for 15 s, not whole in 60 s) and a pack
  // is checked whole, its size and its name's fingerprint (packs.js), before the game sees
  // it: anything else fails as a pack the network refused. The boot pack's bytes move the
  // loading bar.
  var packs = window.zunoPacks || { packs: {}, bytes: {} };
  var check = window.zunoPackCheck;
  var fetching = {};
  function fetchPack(name, progress) {
    var file = packs.packs[name];
    if (!file) return Promise.reject(new Error('the page names no content pack "' + name + '"'));
    if (!check) return Promise.reject(new Error('the page has no pack check (packs.js)'));
    return check.fetchBytes(file, { size: packs.bytes[name], progress: progress }).then(function (bytes) {
      check.checkWhole(file, bytes, packs.bytes[name]);
      return bytes.buffer;
    });
  }
  zuno.fetchPack = function (name) {
    if (!fetching[name]) {
      fetching[name] = fetchPack(name, name === 'boot' ? function (share) {
        fill.style.width = Math.min(100, 100 * share) + '%';
      } : null);
      fetching[name].catch(function () { fetching[name] = null; });
    }
    return fetching[name];
  };
  zuno.fetchPack('boot');

  // Offline play: the service worker keeps this version of the game (sw.js). Not on a page
  // that is not a secure context (a phone reaching a development machine over plain http).
  if ('serviceWorker' in navigator && window.isSecureContext && params.get('offline') !== '0') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline play: ' + e.message); });
    });
  }
  if (trace) {
    var ask = function (name, types, values) {
      if (!ready) return { error: 'the game has not started yet' };
      return JSON.parse(window.Module.ccall(name, 'string', types, values));
    };
    zuno.where = function (target) { return ask('zuno_where', ['string'], [String(target)]); };
    zuno.stats = function () { return ask('zuno_stats', [], []); };
  }

  var stop = function (e) { if (e.cancelable) e.preventDefault(); };
  ['touchstart', 'touchmove', 'touchend'].forEach(function (type) {
    document.addEventListener(type, stop, { passive: false });
  });
  ['contextmenu', 'selectstart', 'dragstart', 'dblclick', 'gesturestart', 'gesturechange', 'gestureend']
    .forEach(function (type) { document.addEventListener(type, stop); });
  // Pinch zoom on a touchpad arrives as a wheel with the control key.
  document.addEventListener('wheel', function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
})();
