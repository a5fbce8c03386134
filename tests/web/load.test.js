// The download as a phone on a modest network meets it: what the title's first frame waits
// for over a throttled network (10 Mbit/s, 40 ms round trip), served precompressed; the
// house's pack fetched while the title plays; a pack that cannot be fetched, or whose bytes
// are not what its name and the site promise, opens the curtain again on the title; a second
// visit without the network plays from the service worker's cache. Screenshots go to
// build-web/test-shots.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server, catalog, browser, pageAddress;

before(async () => {
  server = await h.serveStatic(h.site);
  pageAddress = `http://127.0.0.1:${server.address().port}`;
  catalog = await h.startCatalog();
  browser = await h.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (catalog) catalog.process.kill();
  if (server) server.close();
});

const withCatalog = () => `&catalog=${encodeURIComponent(catalog.address)}`;
const kMbit = 1e6 / 8;   // bytes per second in one Mbit/s

test('over 10 Mbit/s and 40 ms the title draws after about 1 MB, the house comes while it plays', async (t) => {
  const throttle = async (page, context) => {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 40, downloadThroughput: 10 * kMbit, uploadThroughput: 10 * kMbit });
  };
  const game = await h.openPage(browser, pageAddress, `${withCatalog()}&offline=0`, { before: throttle });
  try {
    const first = await game.page.evaluate(() => window.zuno.firstFrameMs);
    const files = await game.page.evaluate((ms) => performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource'))
      .map((e) => ({ name: new URL(e.name).pathname, bytes: e.transferSize, end: e.responseEnd,
                     encoding: e.name.endsWith('.wasm') ? 'checked below' : '' }))
      .filter((e) => e.end <= ms), first);
    const bytes = files.reduce((sum, f) => sum + f.bytes, 0);
    t.diagnostic(`throttled load to first frame: ${Math.round(first)} ms after ${bytes} bytes: ` +
                 files.map((f) => `${f.name} ${f.bytes}`).join(', '));
    assert.ok(bytes < 1024 * 1024, `the first frame waited for ${bytes} bytes`);
    assert.ok(!files.some((f) => /main-menu/.test(f.name)), 'the house must not hold up the title');
    // The preloads are used: the program and the boot pack are fetched once each.
    const boot = Object.keys(server.requests).find((p) => /^\/packs\/boot\./.test(p));
    assert.deepEqual([server.requests['/zuno.wasm'], server.requests[boot]], [1, 1]);
    // Served precompressed: the program came as brotli.
    const wasm = await game.page.evaluate(() => fetch('zuno.wasm').then((r) => r.headers.get('content-encoding')));
    assert.equal(wasm, 'br');
    await game.waitFor('scene', { name: 'Title' });
    // The house's pack is fetched while the title plays, so Play leads on without a wait.
    await h.until(() => game.page.evaluate(() => performance.getEntriesByType('resource')
      .some((e) => /packs\/main-menu\./.test(e.name) && e.responseEnd > 0)), 'the house pack', 20000);
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    const play = await game.stats();
    await game.tap('#IntroScreen.OnPlayBtn');
    const house = await game.waitFor('scene', { name: 'Main Menu' }, 15000);
    t.diagnostic(`Play to the house: ${(house.t - play.unscaledTime).toFixed(2)} s (the curtain takes 3 s)`);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});

test('a pack that cannot be fetched, or is not the pack it should be, opens the curtain again; Play then works', async () => {
  // The house's pack as a broken host serves it, one fault per try: refused (also to the
  // title's fetch ahead), bytes of its size that are not it, half of it; then the real one.
  const packsDir = path.join(h.site, 'packs');
  const house = fs.readFileSync(path.join(packsDir, fs.readdirSync(packsDir).find((f) => /^main-menu\..*\.pack$/.test(f))));
  const other = Buffer.from(house);
  other.write('not the house', 100);
  const refuse = (route) => route.abort('internetdisconnected');
  const faults = [
    [refuse, /could not be fetched \(Failed to fetch\)/],
    [(route) => route.fulfill({ status: 200, body: other }), /its bytes are not the ones its name promises/],
    [(route) => route.fulfill({ status: 200, body: house.subarray(0, house.length >> 1) }),
     new RegExp(`${house.length >> 1} bytes where the site says ${house.length}`)],
  ];
  let tries = 0;
  const game = await h.openPage(browser, pageAddress, `${withCatalog()}&offline=0`, {
    before: (page) => page.route(/\/packs\/main-menu\./, (route) => {
      const fault = tries++ === 0 ? [refuse] : faults[tries - 2];
      return fault ? fault[0](route) : route.continue();
    }),
  });
  try {
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    for (const [, why] of faults) {
      await game.tap('#IntroScreen.OnPlayBtn');
      const failed = await game.waitFor('error', {
        text: /^cannot load scene "Main Menu": its content pack "main-menu" could not be fetched/ }, 15000);
      game.trace.splice(game.trace.indexOf(failed), 1);   // the next try waits for an error of its own
      assert.match(failed.text, why);
      assert.ok(!game.has('scene', { name: 'Main Menu' }));
      // The curtain opens over 1 s with the music back up; then Play takes a touch again.
      await h.until(async () => (await game.stats()).unscaledTime > failed.t + 1.2, 'the curtain to open');
      assert.ok(game.trace.find((l) => l.ev === 'volume' && l.source === '/SoundManager/Music' && l.volume === 0.5 &&
                                       l.t >= failed.t), 'the music back at 0.5');
    }
    await game.shot('5-title-after-failed-pack.png');
    await game.tap('#IntroScreen.OnPlayBtn');
    await game.waitFor('scene', { name: 'Main Menu' }, 15000);
    await game.shot('5-house-after-retry.png');
    assert.equal(tries, faults.length + 2);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});

test('a second visit without the network starts and plays from the cache', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    const first = await h.openPage(browser, pageAddress, withCatalog(), { context });
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    await h.until(() => first.page.evaluate(async () => {
      const keys = await caches.keys();
      const cache = keys.length && await caches.open(keys[0]);
      return cache && (await cache.keys()).length > 10;
    }), 'the site to be cached', 20000);
    await first.page.close();

    await context.setOffline(true);
    const game = await h.openPage(browser, pageAddress, withCatalog(), { context });
    await game.waitFor('scene', { name: 'Title' });
    // Offline the catalogue fails as it always does: one error line, and the title goes on.
    await game.waitFor('log', { text: /^Error: / });
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    await game.shot('6-offline-title.png');
    await game.tap('#IntroScreen.OnPlayBtn');
    await game.waitFor('scene', { name: 'Main Menu' }, 15000);
    assert.ok(!game.has('error'), JSON.stringify(game.trace.filter((l) => l.ev === 'error')));
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});
