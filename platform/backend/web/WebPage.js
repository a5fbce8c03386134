// The page's services for the C++ side: opening addresses, vibration, console lines and the
// page's visibility (reported to zuno_page_visible).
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

  zuno_console_line: function (linePtr) {
    console.log(UTF8ToString(linePtr));
  },

  zuno_page_watch: function () {
    var report = function () { _zuno_page_visible(document.hidden ? 0 : 1); };
    document.addEventListener('visibilitychange', report);
    window.addEventListener('pagehide', function () { _zuno_page_visible(0); });
    window.addEventListener('pageshow', report);
  },
});
