// Content packs: fetched by the page (window.zuno.fetchPack in page.js, which started the
// boot pack's download with the page, and checked its size and fingerprint) and unpacked
// here into /content. A pack is "ZPK1", a 32-bit little-endian index length, the index as
// JSON ({"files": [{"path", "size"}]}), then the files one after the other
// (tools/packer/Packs.h); its index is checked whole first (app/web/packs.js). The program
// starts once the boot pack is in; a boot pack that cannot be had stops it with the page's
// message.
mergeInto(LibraryManager.library, {
  $zunoPacks: {
    states: {},   // pack -> { state: 0 on its way, 1 in, -1 failed; error }

    // Every index entry is checked (app/web/packs.js) before the first file is written.
    unpack: function (buffer) {
      var bytes = new Uint8Array(buffer);
      window.zunoPackCheck.readIndex(buffer).forEach(function (f) {
        var file = '/content/' + f.path;
        FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
        FS.writeFile(file, bytes.subarray(f.at, f.at + f.size));
      });
    },

    fetch: function (name) {
      var states = zunoPacks.states;
      states[name] = { state: 0, error: '' };
      var page = window.zuno && window.zuno.fetchPack;
      if (!page) return Promise.reject(new Error('the page cannot fetch packs'));
      return page(name).then(function (buffer) {
        zunoPacks.unpack(buffer);
        states[name] = { state: 1, error: '' };
      }).catch(function (e) {
        states[name] = { state: -1, error: String((e && e.message) || e) };
        throw e;
      });
    },
  },

  $zunoPacks__deps: ['$FS'],
  zuno_pack_fetch__deps: ['$zunoPacks'],
  zuno_pack_fetch: function (namePtr) {
    zunoPacks.fetch(UTF8ToString(namePtr)).catch(function () {});
  },

  zuno_pack_state__deps: ['$zunoPacks'],
  zuno_pack_state__postset:
    'addOnPreRun(function () {' +
    '  addRunDependency("zuno-boot-pack");' +
    '  zunoPacks.fetch("boot").then(function () { removeRunDependency("zuno-boot-pack"); },' +
    '    function (e) { abort("the game\'s content could not be fetched: " + ((e && e.message) || e)); });' +
    '});',
  zuno_pack_state: function (namePtr, errorPtr, errorSize) {
    var s = zunoPacks.states[UTF8ToString(namePtr)];
    if (!s) return -1;
    if (s.state < 0) stringToUTF8(s.error || 'failed', errorPtr, errorSize);
    return s.state;
  },
});
