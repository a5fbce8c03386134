// The page's services for the C++ side: opening addresses, vibration, the settings in local
// storage, console lines, the page's visibility (reported to zuno_page_visible) and the
// browser's wish for reduced motion (returned now, each change reported to zuno_motion_reduced).
mergeInto(LibraryManager.library, {
  zuno_open_url: function (addressPtr) {
    var address = UTF8ToString(addressPtr), scheme = '';
    try { scheme = new URL(address).protocol; } catch (e) { return 0; }
    if (scheme !== 'http:' && scheme !== 'https:') return 0;
    try {
      window.open(address, '_blank', 'noopener,noreferrer');
    } catch (e) {
      return -1;
    }
    return 1;
  },

  zuno_vibrate: function (ms) {
    try {
      if (navigator.vibrate) navigator.vibrate(ms);
    } catch (e) {}
  },

  zuno_store_load: function (keyPtr, statePtr) {
    var text = null;
    try {
      text = window.localStorage.getItem(UTF8ToString(keyPtr));
    } catch (e) {
      HEAP32[statePtr >> 2] = -1;
      return 0;
    }
    HEAP32[statePtr >> 2] = text === null ? 0 : 1;
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1, ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  zuno_store_save: function (keyPtr, textPtr) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(textPtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  zuno_console_line: function (linePtr) {
    console.log(UTF8ToString(linePtr));
  },

  zuno_motion_watch: function () {
    if (!window.matchMedia) return 0;
    var query = window.matchMedia('(prefers-reduced-motion: reduce)');
    query.addEventListener('change', function () { _zuno_motion_reduced(query.matches ? 1 : 0); });
    return query.matches ? 1 : 0;
  },

  zuno_page_watch: function () {
    var report = function () { _zuno_page_visible(document.hidden ? 0 : 1); };
    document.addEventListener('visibilitychange', report);
    window.addEventListener('pagehide', function () { _zuno_page_visible(0); });
    window.addEventListener('pageshow', report);
  },
});
