// Content packs: fetched by the page (window.zuno.fetchPack in page.js, which started the
// boot pack's download with the page) and unpacked here into /content. A pack is "ZPK1", a
// 32-bit little-endian index length, the index as JSON ({"files": [{"path", "size"}]}), then
// the files one after the other (tools/packer/Packs.h). The program starts once the boot
// pack is in; a boot pack that cannot be had stops it with the page's message.
mergeInto(LibraryManager.library, {
  $zunoPacks: {
    states: {},   // pack -> { state: 0 on its way, 1 in, -1 failed; error }

    unpack: function (buffer) {
      var view = new DataView(buffer);
      var bytes = new Uint8Array(buffer);
      if (buffer.byteLength < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'ZPK1')
        throw new Error('not a content pack');
      var length = view.getUint32(4, true);
      if (length > buffer.byteLength - 8) throw new Error('the index runs past the end');
      var index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + length)));
      var at = 8 + length;
      index.files.forEach(function (f) {
        if (typeof f.path !== 'string' || f.path.split('/').indexOf('..') >= 0 || f.path[0] === '/')
          throw new Error('a file outside the content folder: ' + f.path);
        if (f.size > buffer.byteLength - at) throw new Error(f.path + ' runs past the end');
        var file = '/content/' + f.path;
        FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
        FS.writeFile(file, bytes.subarray(at, at + f.size));
        at += f.size;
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
