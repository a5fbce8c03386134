// The pointer events of the canvas for WebInput: one id per pointer (the mouse 0, fingers
// and pens 1, 2, ...), positions in canvas pixels. Presses are captured to the canvas so
// that a drag that leaves it still ends; the browser's own handling (scrolling, zooming,
// text selection) of a press is prevented. The page's key presses of the game's keys go to
// zuno_key (in the order of zuno::Key), and the browser does not scroll or move on for them.
mergeInto(LibraryManager.library, {
  zuno_input_init: function () {
    var canvas = Module['canvas'];
    if (!canvas) return;
    var ids = {}, next = 1;
    var DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3;

    function idOf(e, make) {
      if (e.pointerType === 'mouse') return 0;
      if (ids.hasOwnProperty(e.pointerId)) return ids[e.pointerId];
      if (!make) return -1;
      ids[e.pointerId] = next++;
      return ids[e.pointerId];
    }
    function send(kind, e, id) {
      var r = canvas.getBoundingClientRect();
      var x = (e.clientX - r.left) * canvas.width / Math.max(1, r.width);
      var y = (e.clientY - r.top) * canvas.height / Math.max(1, r.height);
      _zuno_pointer(kind, id, x, y);
    }
    function end(kind) {
      return function (e) {
        if (e.pointerType === 'mouse' && e.button !== 0 && kind === UP) return;
        var id = idOf(e, false);
        if (id < 0) return;
        if (e.pointerType !== 'mouse') delete ids[e.pointerId];
        send(kind, e, id);
      };
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      e.preventDefault();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      send(DOWN, e, idOf(e, true));
    });
    canvas.addEventListener('pointermove', function (e) {
      var id = idOf(e, false);
      if (id >= 0) send(MOVE, e, id);
    });
    canvas.addEventListener('pointerup', end(UP));
    canvas.addEventListener('pointercancel', end(CANCEL));
    // Capture lost without a release (the browser took the pointer): no click.
    canvas.addEventListener('lostpointercapture', end(CANCEL));
    var KEYS = {' ': 0, 'Spacebar': 0, 'Enter': 1, 'Tab': 2, 'ArrowLeft': 3, 'ArrowRight': 4, 'ArrowUp': 5, 'ArrowDown': 6,
                'Escape': 7};
    document.addEventListener('keydown', function (e) {
      if (e.repeat || e.ctrlKey || e.altKey || e.metaKey || !KEYS.hasOwnProperty(e.key)) return;
      var t = e.target;
      if (t && (t.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(t.tagName))) return;
      e.preventDefault();
      _zuno_key(KEYS[e.key]);
    });
  },
});
