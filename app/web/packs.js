// Content packs checked whole before anything of them is used, and fetched with deadlines.
// Shared by the page (page.js fetches, WebPacks.js unpacks), the service worker (sw.js, which
// caches only files that are what the build wrote) and the tests (Node: module.exports).
//   fingerprint(bytes)   12 hex digits, as the packer names files (tools/packer, Fingerprint):
//                        the top 48 bits of a 64-bit FNV-1a hash started at 1469598103934665603
//   checkWhole(file, bytes, size, print)   throws unless the bytes are `size` long and their
//                        fingerprint is `print` (by default the one in the pack's name,
//                        packs/NAME.FINGERPRINT.pack)
//   readIndex(buffer)    the pack's files [{path, at, size}]: every index entry a plain path
//                        inside the content folder, with a whole, non-negative size that lies
//                        inside the pack; throws for a pack that cannot be used
//   fetchBytes(url, options)   the whole body as a Uint8Array, or a failure once no bytes
//                        have come for options.idleMs (15 s: a response that never starts or
//                        stops half way) or the whole has not come in options.wholeMs (60 s)
(function (root) {
  'use strict';

  function fingerprint(bytes) {
    // 64 bits as four 16-bit parts, lowest first (0x14650FB0739D0383); the prime is 2^40 + 0x1B3.
    var h0 = 0x0383, h1 = 0x739D, h2 = 0x0FB0, h3 = 0x1465;
    for (var i = 0; i < bytes.length; i++) {
      h0 ^= bytes[i];
      var t0 = h0 * 0x1B3, t1 = h1 * 0x1B3, t2 = h2 * 0x1B3 + h0 * 0x100, t3 = h3 * 0x1B3 + h1 * 0x100;
      t1 += t0 >>> 16;
      t2 += t1 >>> 16;
      t3 += t2 >>> 16;
      h0 = t0 & 0xFFFF;
      h1 = t1 & 0xFFFF;
      h2 = t2 & 0xFFFF;
      h3 = t3 & 0xFFFF;
    }
    return [h3, h2, h1].map(function (h) { return (h + 0x10000).toString(16).slice(1); }).join('');
  }

  function checkWhole(file, bytes, size, print) {
    var named = print || (/\.([0-9a-f]{12})\.pack$/.exec(file) || [])[1];
    if (typeof size === 'number' && bytes.length !== size)
      throw new Error(file + ': ' + bytes.length + ' bytes where the site says ' + size);
    if (named && fingerprint(bytes) !== named)
      throw new Error(file + ': its bytes are not the ones its name promises (fingerprint ' + fingerprint(bytes) + ')');
  }

  function readIndex(buffer) {
    var bytes = new Uint8Array(buffer);
    if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'ZPK1')
      throw new Error('not a content pack');
    var length = new DataView(buffer).getUint32(4, true);
    if (length > bytes.length - 8) throw new Error('the index runs past the end');
    var index;
    try {
      index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + length)));
    } catch (e) {
      throw new Error('the index is not readable');
    }
    if (!index || !Array.isArray(index.files) || index.files.length === 0) throw new Error('the index names no file');
    var at = 8 + length;
    return index.files.map(function (f) {
      if (!f || typeof f.path !== 'string' || f.path === '' || f.path[0] === '/' || f.path.split('/').indexOf('..') >= 0)
        throw new Error('a file outside the content folder: ' + JSON.stringify(f && f.path));
      if (!Number.isSafeInteger(f.size) || f.size < 0) throw new Error(f.path + ' has no size of whole bytes');
      if (f.size > bytes.length - at) throw new Error(f.path + ' runs past the end');
      var entry = { path: f.path, at: at, size: f.size };
      at += f.size;
      return entry;
    });
  }

  function fetchBytes(url, options) {
    options = options || {};
    var idleMs = options.idleMs || 15000, wholeMs = options.wholeMs || 60000;
    var get = options.fetch || root.fetch.bind(root);
    return new Promise(function (resolve, reject) {
      var controller = typeof AbortController === 'function' ? new AbortController() : null;
      var over = false, idle = null;
      function end(error, bytes) {
        if (over) return;
        over = true;
        clearTimeout(idle);
        clearTimeout(whole);
        if (error && controller) controller.abort();
        if (error) reject(error);
        else resolve(bytes);
      }
      function alive() {
        clearTimeout(idle);
        idle = setTimeout(function () { end(new Error(url + ': no bytes came for ' + idleMs / 1000 + ' s')); }, idleMs);
      }
      var whole = setTimeout(function () { end(new Error(url + ': not whole within ' + wholeMs / 1000 + ' s')); }, wholeMs);
      alive();
      get(url, controller ? { signal: controller.signal } : {}).then(function (response) {
        if (over) return null;
        if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
        alive();
        if (!response.body || !response.body.getReader)
          return response.arrayBuffer().then(function (b) { end(null, new Uint8Array(b)); });
        var total = options.size || 0, done = 0, parts = [], reader = response.body.getReader();
        return (function read() {
          return reader.read().then(function (r) {
            if (over) return null;
            if (r.done) {
              var all = new Uint8Array(done), at = 0;
              parts.forEach(function (p) { all.set(p, at); at += p.length; });
              return end(null, all);
            }
            alive();
            parts.push(r.value);
            done += r.value.length;
            if (options.progress && total) options.progress(done / total);
            return read();
          });
        })();
      }).catch(function (e) { end(e instanceof Error ? e : new Error(String(e))); });
    });
  }

  var api = { fingerprint: fingerprint, checkWhole: checkWhole, readIndex: readIndex, fetchBytes: fetchBytes };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.zunoPackCheck = api;
})(typeof self !== 'undefined' ? self : this);
