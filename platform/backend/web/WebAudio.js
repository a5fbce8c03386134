// The Web Audio side of WebAudio: an audio context made at the first touch (browsers keep
// sound off until then) with a script processor that pulls the mixer's 48000 Hz stereo on
// the main thread. A context at another rate is fed through a linear resampler. Sound stops
// while the page is hidden and comes back when it is shown again, focused, restored from the
// back-forward cache, or at the next touch (some browsers only allow it then).
mergeInto(LibraryManager.library, {
  $ZunoAudio: {
    ctx: null,
    node: null,
    rate: 48000,        // the mixer's rate
    block: 1024,        // frames per callback
    carry: 0,           // resampling: position of the next output frame after `last`
    lastL: 0,
    lastR: 0,
    peak: 0,            // the loudest sample of the last block (window.zuno.audioPeak)

    unlock: function () {
      if (document.hidden) return;
      if (!ZunoAudio.ctx) ZunoAudio.create();
      var ctx = ZunoAudio.ctx;
      if (ctx && ctx.state !== 'running' && ctx.state !== 'closed') {
        var p = ctx.resume();
        if (p && p.catch) p.catch(function () {});
      }
    },

    create: function () {
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      var ctx = null;
      try {
        ctx = new AC({ latencyHint: 'interactive', sampleRate: ZunoAudio.rate });
      } catch (e) {
        try { ctx = new AC(); } catch (e2) { return; }
      }
      if (!ctx.createScriptProcessor) return;
      var node = ctx.createScriptProcessor(ZunoAudio.block, 0, 2);
      node.onaudioprocess = ZunoAudio.process;
      node.connect(ctx.destination);
      ZunoAudio.ctx = ctx;
      ZunoAudio.node = node;
      var zuno = window['zuno'] = window['zuno'] || {};
      zuno['audioState'] = function () { return ctx.state; };
      zuno['audioPeak'] = function () { return ZunoAudio.peak; };
    },

    process: function (e) {
      var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      var n = left.length, i;
      var ratio = ZunoAudio.rate / ZunoAudio.ctx.sampleRate;
      if (ratio === 1) {
        var p = _zuno_audio_render(n);
        if (!p) { left.fill(0); right.fill(0); return; }
        var f = p >> 2;
        for (i = 0; i < n; ++i) {
          left[i] = HEAPF32[f + 2 * i];
          right[i] = HEAPF32[f + 2 * i + 1];
        }
        ZunoAudio.measure(left, right);
        return;
      }
      // Output frame i lies at `carry + i * ratio` mixer frames after the last one kept
      // (carry is in 0..1); the block takes every mixer frame up to the next output's place.
      var need = Math.floor(ZunoAudio.carry + n * ratio);
      var q = need > 0 ? _zuno_audio_render(need) : 0;
      if (need > 0 && !q) { left.fill(0); right.fill(0); return; }
      var g = q >> 2;
      function at(k, c) { return k === 0 ? (c ? ZunoAudio.lastR : ZunoAudio.lastL) : HEAPF32[g + 2 * (k - 1) + c]; }
      for (i = 0; i < n; ++i) {
        var t = ZunoAudio.carry + i * ratio, k0 = Math.floor(t), u = t - k0, k1 = Math.min(k0 + 1, need);
        left[i] = at(k0, 0) + (at(k1, 0) - at(k0, 0)) * u;
        right[i] = at(k0, 1) + (at(k1, 1) - at(k0, 1)) * u;
      }
      ZunoAudio.measure(left, right);
      if (need > 0) {
        ZunoAudio.lastL = HEAPF32[g + 2 * (need - 1)];
        ZunoAudio.lastR = HEAPF32[g + 2 * (need - 1) + 1];
      }
      ZunoAudio.carry = ZunoAudio.carry + n * ratio - need;
    },

    measure: function (left, right) {
      var peak = 0;
      for (var i = 0; i < left.length; ++i) peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
      ZunoAudio.peak = peak;
    },

    suspend: function () {
      var ctx = ZunoAudio.ctx;
      if (ctx && ctx.state === 'running') {
        var p = ctx.suspend();
        if (p && p.catch) p.catch(function () {});
      }
    },
  },

  zuno_audio_init__deps: ['$ZunoAudio'],
  zuno_audio_init: function () {
    var unlock = function () { ZunoAudio.unlock(); };
    // Down events unlock where the browser allows it there; up events where it waits for them.
    ['pointerdown', 'touchstart', 'mousedown', 'keydown', 'pointerup', 'touchend', 'click'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
    var wake = function () { if (ZunoAudio.ctx) ZunoAudio.unlock(); };
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) ZunoAudio.suspend(); else wake();
    });
    window.addEventListener('pagehide', function () { ZunoAudio.suspend(); });
    window.addEventListener('pageshow', wake);
    window.addEventListener('focus', wake);
  },

  zuno_audio_running__deps: ['$ZunoAudio'],
  zuno_audio_running: function () {
    var ctx = ZunoAudio.ctx;
    return ctx && ctx.state === 'running' && !document.hidden ? 1 : 0;
  },
});
