// The content packs' checks and deadlines (app/web/packs.js), without a browser: a pack is
// used only when it is whole and is the pack its name and the site promise, and a fetch that
// stalls fails in time, on a clock of the test's own.
'use strict';
const { test, mock } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const packs = require('../../app/web/packs.js');
const h = require('./harness');

// A pack as the packer lays it out: "ZPK1", the index's length, the index, the files.
function pack(index, body = '') {
  const head = Buffer.from(JSON.stringify(index));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(head.length);
  const bytes = Buffer.concat([Buffer.from('ZPK1'), length, head, Buffer.from(body)]);
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
}

test('the fingerprint is the packer\'s: every built pack carries its own in its name', () => {
  const dir = path.join(h.site, 'packs');
  const built = fs.existsSync(dir) ? fs.readdirSync(dir).filter((f) => f.endsWith('.pack')) : [];
  assert.ok(built.length > 0, `no packs in ${dir}: run scripts/web.sh`);
  for (const f of built) assert.equal(packs.fingerprint(fs.readFileSync(path.join(dir, f))), /\.([0-9a-f]{12})\.pack$/.exec(f)[1], f);
});

test('a pack of another size, or of other bytes than its name promises, is refused whole', () => {
  const bytes = new Uint8Array(Buffer.from('the pack'));
  const file = `packs/main-menu.${packs.fingerprint(bytes)}.pack`;
  packs.checkWhole(file, bytes, bytes.length);
  assert.throws(() => packs.checkWhole(file, bytes, bytes.length + 1), /8 bytes where the site says 9/);
  const other = new Uint8Array(Buffer.from('another!'));   // the same size: another pack's bytes
  assert.throws(() => packs.checkWhole(file, other, other.length), /its bytes are not the ones its name promises/);
  // The service worker's own files: the fingerprint from its list.
  assert.throws(() => packs.checkWhole('page.js', other, 8, packs.fingerprint(bytes)), /not the ones its name promises/);
});

test('every index entry must lie inside the pack, with a whole size and a path in the content folder', () => {
  const index = { files: [{ path: 'scenes/A.json', size: 2 }, { path: 'b', size: 1 }] };
  const start = 8 + JSON.stringify(index).length;
  assert.deepEqual(packs.readIndex(pack(index, 'xyz')),
                   [{ path: 'scenes/A.json', at: start, size: 2 }, { path: 'b', at: start + 2, size: 1 }]);
  const faults = [
    ['an empty index', pack({ files: [] }), /names no file/],
    ['a negative size', pack({ files: [{ path: 'a', size: -5 }] }, 'xyz'), /a has no size of whole bytes/],
    ['a size that is not whole', pack({ files: [{ path: 'a', size: 1.5 }] }, 'xyz'), /no size of whole bytes/],
    ['a size written as text', pack({ files: [{ path: 'a', size: '2' }] }, 'xyz'), /no size of whole bytes/],
    ['a file past the end', pack({ files: [{ path: 'a', size: 2 }, { path: 'b', size: 2 }] }, 'xyz'), /b runs past the end/],
    ['a path that climbs out', pack({ files: [{ path: '../x', size: 0 }] }), /outside the content folder/],
    ['an absolute path', pack({ files: [{ path: '/x', size: 0 }] }), /outside the content folder/],
    ['an index that is not JSON', pack('{'), /names no file|not readable/],
    ['not a pack', new TextEncoder().encode('ZPK2xxxxxxxx').buffer, /not a content pack/],
  ];
  for (const [name, buffer, error] of faults) assert.throws(() => packs.readIndex(buffer), error, name);
});

// A fetch whose answer the test hands out piece by piece: `headers` resolves the response,
// `send(bytes)` and `end()` feed its body.
function controlledFetch() {
  const c = {};
  c.fetch = (url, { signal }) => new Promise((resolve, reject) => {
    signal.addEventListener('abort', () => reject(new Error('aborted')));
    c.headers = () => resolve(new Response(new ReadableStream({ start(s) { c.stream = s; } })));
  });
  c.send = (text) => c.stream.enqueue(new TextEncoder().encode(text));
  c.end = () => c.stream.close();
  return c;
}
const settle = () => new Promise((r) => setImmediate(r));

test('a fetch fails once no bytes have come for 15 s, before its headers or half way through', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  // No headers, ever.
  const silent = controlledFetch();
  const never = packs.fetchBytes('packs/a.pack', { fetch: silent.fetch });
  t.mock.timers.tick(14999);
  await settle();
  t.mock.timers.tick(1);
  await assert.rejects(never, /packs\/a.pack: no bytes came for 15 s/);
  // Half a body, then nothing.
  const half = controlledFetch();
  const cut = packs.fetchBytes('packs/b.pack', { fetch: half.fetch });
  half.headers();
  await settle();
  half.send('half');
  await settle();
  t.mock.timers.tick(10000);   // bytes came 10 s ago: still on time
  half.send(' more');
  await settle();
  t.mock.timers.tick(14999);
  await settle();
  t.mock.timers.tick(1);
  await assert.rejects(cut, /packs\/b.pack: no bytes came for 15 s/);
});

test('a fetch that trickles on fails at 60 s in all; one that ends in time is whole', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const slow = controlledFetch();
  const late = packs.fetchBytes('packs/c.pack', { fetch: slow.fetch });
  slow.headers();
  await settle();
  for (let s = 0; s < 59; ++s) {
    slow.send('x');
    await settle();
    t.mock.timers.tick(1000);
  }
  await settle();
  t.mock.timers.tick(1000);
  await assert.rejects(late, /packs\/c.pack: not whole within 60 s/);

  const quick = controlledFetch();
  const whole = packs.fetchBytes('packs/d.pack', { fetch: quick.fetch });
  quick.headers();
  await settle();
  quick.send('ab');
  quick.send('cd');
  quick.end();
  assert.equal(Buffer.from(await whole).toString(), 'abcd');
  t.mock.timers.tick(120000);   // its timers are gone: nothing fires later
});
