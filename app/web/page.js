// The page shell around the game's program (zuno.js): turns the page address into the
// program's arguments, shows the download's progress and any fault, and switches off what
// the browser would otherwise do with touches (scrolling, pull-to-refresh, pinch and
// double-tap zoom, text selection, long-press menus).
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
    // The loader's status lines: "Downloading data... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = Math.min(100, 100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    onRuntimeInitialized: function () {
      ready = true;
      loading.classList.add('done');
    },
    onAbort: function () { showProblem(); },
  };
  if (!window.WebAssembly) showProblem('This browser cannot play the game.');

  var zuno = window.zuno = window.zuno || {};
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
