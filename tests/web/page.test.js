// The web build in headless Chromium: it loads, draws, writes its trace to the console, gets
// the catalogue from the local catalogue server, leads from the title to the house by touch,
// keeps its clock and sound in step with the page's visibility, and keeps the browser's own
// touch handling off. Screenshots of each step go to build-web/test-shots.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const h = require('./harness');

let server, catalog, browser, pageAddress, games;

before(async () => {
  assert.ok(fs.existsSync(path.join(h.site, 'zuno.js')), `no web build in ${h.site}: run scripts/web.sh`);
  server = await h.serveStatic(h.site);
  pageAddress = `http://127.0.0.1:${server.address().port}`;
  catalog = await h.startCatalog();
  games = JSON.parse(fs.readFileSync(path.join(h.nativeBuild, 'catalog-sample', 'catalog.json'), 'utf8'));
  browser = await h.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (catalog) catalog.process.kill();
  if (server) server.close();
});

const withCatalog = () => `&catalog=${encodeURIComponent(catalog.address)}`;

// A port on this machine that nothing listens on.
async function closedPort() {
  const s = net.createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const port = s.address().port;
  await new Promise((r) => s.close(r));
  return port;
}

test('the title loads, draws, traces and shows the catalogue icons', async (t) => {
  const game = await h.openPage(browser, pageAddress, withCatalog());
  try {
    await game.waitFor('scene', { name: 'Title' });
    const firstFrame = await h.until(() => game.page.evaluate(() => window.zuno.firstFrameMs), 'the first frame');
    t.diagnostic(`load to first frame: ${Math.round(firstFrame)} ms`);
    await game.waitFor('http', { url: `${catalog.address}/game`, result: 'ok' });
    for (const g of games)
      await game.waitFor('http', { url: `${catalog.address}/container/game/download/${g.thumbnail}`, result: 'ok' });
    await h.until(async () => (await game.stats()).time > 4, 'the opening to end');
    const picture = await h.pictureStats(game.page, await game.shot('1-title.png'));
    assert.ok(picture.colours > 40 && picture.drawnShare > 0.9, `a blank picture: ${JSON.stringify(picture)}`);
    assert.equal((await game.stats()).targetFrameRate, 60);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});

test('a touch on Play leads to the house, and a touch on the right arrow walks Zuno', async () => {
  // A phone on its side, three device pixels to a page pixel.
  const game = await h.openPage(browser, pageAddress, withCatalog(),
                                { viewport: { width: 844, height: 390 }, scale: 3, touch: true });
  try {
    await game.waitFor('scene', { name: 'Title' });
    assert.equal(await game.page.evaluate(() => typeof window.zuno.audioState), 'undefined',
                 'sound must wait for the first touch');
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    await game.tap('#IntroScreen.OnPlayBtn');
    assert.equal(await h.until(() => game.page.evaluate(() => window.zuno.audioState && window.zuno.audioState()
                                                         === 'running'), 'sound to start'), true);
    const house = await game.waitFor('scene', { name: 'Main Menu' }, 10000);
    // The curtain opens over 2 s, then the first look pans across the house for 3.5 s.
    await h.until(async () => (await game.stats()).unscaledTime > house.t + 5.8, 'the first look to end', 12000);
    await game.shot('2-house.png');
    const before = game.trace.length;
    await game.tap('#MainMenu.OnRightArrow');
    await h.until(() => game.trace.slice(before).find((l) => l.ev === 'sound'), 'the touch sound');
    await h.until(() => game.trace.slice(before).find((l) => l.ev === 'anim' && l.param === 'Walk' && l.value === true),
                  'Zuno to walk');
    await h.until(async () => (await game.stats()).unscaledTime > house.t + 7, 'Zuno to be under way');
    await game.shot('3-walk.png');
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});

test('a second finger down and up meanwhile does not break a press on Play', async () => {
  const viewport = { width: 1024, height: 768 };   // a tablet: bars above and below
  const game = await h.openPage(browser, pageAddress, withCatalog(), { viewport, touch: true });
  try {
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    const play = game.toPage(await game.where('#IntroScreen.OnPlayBtn'));
    const cdp = await game.context.newCDPSession(game.page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const first = { x: play.x, y: play.y, id: 1 }, second = { x: 40, y: viewport.height / 2, id: 2 };
    await touch('touchStart', [first]);
    await touch('touchStart', [first, second]);
    await touch('touchEnd', [first]);   // the second finger lifts; the first stays
    await touch('touchEnd', []);
    await game.waitFor('scene', { name: 'Main Menu' }, 10000);
    await game.shot('4-tablet-curtain.png');
  } finally {
    await game.context.close();
  }
});

test('a catalogue icon opens its store page in a new tab that cannot reach the game', async () => {
  const game = await h.openPage(browser, pageAddress, withCatalog());
  try {
    const store = games[0].urlAndroid;
    await game.context.route(new URL(store).origin + '/**',
                             (route) => route.fulfill({ contentType: 'text/html', body: '<p>store</p>' }));
    await game.waitFor('http', { url: new RegExp(games[games.length - 1].thumbnail) });
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    const opened = game.context.waitForEvent('page');
    await game.tap('@IntroScreen.gameIcons[0]');
    const tab = await opened;
    await tab.waitForLoadState();
    assert.equal(tab.url(), store);
    assert.deepEqual(await tab.evaluate(() => [window.opener, document.referrer]), [null, '']);
    await game.waitFor('url', { address: store, opened: true });
    await game.waitFor('log', { text: '0' });
  } finally {
    await game.context.close();
  }
});

test('catalogue faults give an error line and the title goes on', async () => {
  const cases = [
    { name: 'nothing listens', catalog: `http://127.0.0.1:${await closedPort()}`,
      line: ['log', { text: /^Error: / }] },
    { name: 'plain http to another host', catalog: 'http://catalog.example',
      line: ['error', { text: /must use https/ }] },
  ];
  for (const c of cases) {
    const game = await h.openPage(browser, pageAddress, `&catalog=${encodeURIComponent(c.catalog)}`);
    try {
      await game.waitFor('scene', { name: 'Title' });
      await game.waitFor(...c.line);
      await h.until(async () => (await game.stats()).time > 1, `${c.name}: the title to go on`);
      assert.deepEqual(game.errors, [], c.name);
    } finally {
      await game.context.close();
    }
  }
});

// Engine frames per second of real time over one second, checked to be about 60.
async function framesPerSecond(game) {
  await h.until(async () => (await game.stats()).targetFrameRate === 60, 'the title to set 60 frames a second');
  const a = await game.stats(), start = Date.now();
  await new Promise((r) => setTimeout(r, 1000));
  const b = await game.stats(), real = (Date.now() - start) / 1000;
  const rate = (b.frame - a.frame) / real;
  assert.ok(Math.abs(rate - 60) < 4, `${rate} frames a second`);
  assert.ok(Math.abs(b.unscaledTime - a.unscaledTime - real) < 0.1, 'the clock follows real time');
}

test('a 120 Hz display steps the game at 60 frames a second', async () => {
  const game = await h.openPage(browser, pageAddress, withCatalog(), { refresh: 120 });
  try {
    await framesPerSecond(game);
  } finally {
    await game.context.close();
  }
});

test('the clock steps at 60 frames a second, stops while the page is hidden and resumes without a jump', async () => {
  const game = await h.openPage(browser, pageAddress, withCatalog());
  const setHidden = (hidden) => game.page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  try {
    await game.waitFor('scene', { name: 'Title' });
    await game.page.mouse.click(5, 5);   // unlocks sound
    await h.until(() => game.page.evaluate(() => window.zuno.audioState && window.zuno.audioState() === 'running'),
                  'sound to start');
    await framesPerSecond(game);

    await setHidden(true);
    const hidden = await game.stats();
    await h.until(() => game.page.evaluate(() => window.zuno.audioState() === 'suspended'), 'sound to stop');
    await new Promise((r) => setTimeout(r, 1000));
    assert.ok((await game.stats()).unscaledTime - hidden.unscaledTime < 0.05, 'the clock ran while hidden');
    await setHidden(false);
    await h.until(() => game.page.evaluate(() => window.zuno.audioState() === 'running'), 'sound to come back');
    await h.until(async () => (await game.stats()).frame > hidden.frame + 5, 'frames to go on');
    const shown = await game.stats();
    const ran = shown.unscaledTime - hidden.unscaledTime, frames = shown.frame - hidden.frame;
    assert.ok(ran < frames / 60 + 0.05, `the clock jumped: ${ran} s in ${frames} frames`);
  } finally {
    await game.context.close();
  }
});

test('the page keeps the browser\'s touch handling off and asks for an upright phone to be turned', async () => {
  const phone = await h.openPage(browser, pageAddress, withCatalog(),
                                 { viewport: { width: 390, height: 844 }, scale: 3, touch: true });
  try {
    await phone.waitFor('scene', { name: 'Title' });
    const page = await phone.page.evaluate(() => {
      const style = (sel) => getComputedStyle(document.querySelector(sel));
      const prevented = (event) => !document.body.dispatchEvent(event);
      return {
        turn: style('#turn').display,
        touchAction: [style('html').touchAction, style('body').touchAction, style('#screen').touchAction],
        overscroll: style('body').overscrollBehaviorY,
        select: style('body').userSelect,
        touchmove: prevented(new TouchEvent('touchmove', { cancelable: true, bubbles: true })),
        contextmenu: prevented(new MouseEvent('contextmenu', { cancelable: true, bubbles: true })),
        zoom: document.querySelector('meta[name=viewport]').content,
      };
    });
    assert.equal(page.turn, 'flex');
    assert.deepEqual(page.touchAction, ['none', 'none', 'none']);
    assert.equal(page.overscroll, 'none');
    assert.equal(page.select, 'none');
    assert.equal(page.touchmove, true);
    assert.equal(page.contextmenu, true);
    assert.match(page.zoom, /user-scalable=no/);
    await phone.shot('5-turn-the-phone.png');
    await phone.page.setViewportSize({ width: 844, height: 390 });
    assert.equal(await phone.page.evaluate(() => getComputedStyle(document.querySelector('#turn')).display), 'none');
  } finally {
    await phone.context.close();
  }
});
