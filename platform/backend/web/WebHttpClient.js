// The fetch side of WebHttpClient: a fetch per request, its outcome kept by id until the
// C++ side polls and closes it. States: 0 pending, 1 answered (status, reason and body
// kept), 2 failed (error text kept), 3 the body passed the size limit (status kept).
mergeInto(LibraryManager.library, {
  $ZunoHttp: { next: 1, requests: {} },

  zuno_http_start__deps: ['$ZunoHttp'],
  zuno_http_start: function (urlPtr, maxBytes) {
    if (typeof fetch !== 'function') return 0;
    var id = ZunoHttp.next++;
    var r = { state: 0, status: 0, reason: '', body: null, error: '',
              abort: typeof AbortController === 'function' ? new AbortController() : null };
    ZunoHttp.requests[id] = r;
    function fail(e) {
      if (r.state !== 0) return;
      r.state = 2;
      r.error = (e && e.message) ? e.message : String(e || 'the request failed');
    }
    function tooLarge() {
      r.state = 3;
      if (r.abort) r.abort.abort();
    }
    var options = { method: 'GET', credentials: 'omit', redirect: 'follow', cache: 'no-store' };
    if (r.abort) options.signal = r.abort.signal;
    fetch(UTF8ToString(urlPtr), options).then(function (res) {
      r.status = res.status;
      r.reason = res.statusText || '';
      var announced = Number(res.headers.get('content-length'));
      if (announced > maxBytes) return tooLarge();
      var chunks = [], total = 0;
      function finish() {
        var body = new Uint8Array(total), at = 0;
        chunks.forEach(function (c) { body.set(c, at); at += c.length; });
        r.body = body;
        r.state = 1;
      }
      if (!res.body || !res.body.getReader) {
        return res.arrayBuffer().then(function (buffer) {
          if (buffer.byteLength > maxBytes) return tooLarge();
          chunks.push(new Uint8Array(buffer));
          total = buffer.byteLength;
          finish();
        });
      }
      var reader = res.body.getReader();
      function pump() {
        return reader.read().then(function (part) {
          if (r.state !== 0) return;   // closed meanwhile
          if (part.done) return finish();
          total += part.value.length;
          if (total > maxBytes) {
            reader.cancel().catch(function () {});
            return tooLarge();
          }
          chunks.push(part.value);
          return pump();
        });
      }
      return pump();
    }).catch(fail);
    return id;
  },

  zuno_http_poll__deps: ['$ZunoHttp'],
  zuno_http_poll: function (id, status) {
    var r = ZunoHttp.requests[id];
    if (!r) return 2;
    HEAP32[status >> 2] = r.status;
    return r.state;
  },

  // Copies the body (what 0) or the reason (1) or error text (2, UTF-8 with a terminator)
  // into out when it fits in capacity bytes; returns its size in bytes without a terminator.
  zuno_http_read__deps: ['$ZunoHttp'],
  zuno_http_read: function (id, what, out, capacity) {
    var r = ZunoHttp.requests[id];
    if (!r) return 0;
    if (what === 0) {
      var body = r.body || new Uint8Array(0);
      if (out && capacity >= body.length) HEAPU8.set(body, out);
      return body.length;
    }
    var text = what === 1 ? r.reason : r.error;
    var size = lengthBytesUTF8(text);
    if (out && capacity > size) stringToUTF8(text, out, capacity);
    return size;
  },

  zuno_http_close__deps: ['$ZunoHttp'],
  zuno_http_close: function (id) {
    var r = ZunoHttp.requests[id];
    if (!r) return;
    if (r.state === 0) {
      r.state = 2;   // the fetch's late outcome is ignored
      if (r.abort) r.abort.abort();
    }
    delete ZunoHttp.requests[id];
  },
});
