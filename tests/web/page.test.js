// The web build in headless Chromium: it loads, draws, writes its trace to the console, gets
// the catalogue from the local catalogue server, leads from the title to the house by touch,
// keeps its clock and sound in step with the page's visibility, keeps the browser's own
// touch handling off the game while the page may be zoomed, names the game for a screen
// reader and takes the browser's wish for reduced motion. Screenshots of each step go to
// build-web/test-shots.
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
    // The title's four slots show the first four games: only their icons are fetched.
    for (const g of games.slice(0, 4))
      await game.waitFor('http', { url: `${catalog.address}/container/game/download/${g.thumbnail}`, result: 'ok' });
    await h.until(async () => (await game.stats()).time > 4, 'the opening to end');
    assert.ok(!game.has('http', { url: `${catalog.address}/container/game/download/${games[4].thumbnail}` }));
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
    // The title music, playing silently since the start, is heard from the touch on.
    await h.until(() => game.page.evaluate(() => window.zuno.audioPeak() > 0.01), 'the music to be heard');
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
  const viewport = { width: 1024, height: 768 };   // a tablet: the scene goes on above and below the frame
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
    await game.waitFor('http', { url: new RegExp(games[3].thumbnail) });   // the last slot's icon
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    const opened = game.context.waitForEvent('page');
    await game.tap('@IntroScreen.gameIcons[0]');
    await game.answerGate();   // the page opens behind the parental gate, which the browser game has on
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

// Engine steps against display refreshes over two seconds of the idle title, on a display of
// 60 Hz (the browser's) or 960 Hz (each browser frame delivered 16 times). The game steps
// at every refresh of a display at 60 Hz or slower, at most 60 times a second on a faster one,
// and once per frame of the browser there; a busy machine that draws fewer frames changes
// the counts, not the rules. Every step counts the real time it took, up to 0.1 s.
async function stepsAndRefreshes(times) {
  const game = await h.openPage(browser, pageAddress, withCatalog(), { refresh: times });
  try {
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    const sample = () => game.page.evaluate(() => ({ ...window.zuno.stats(), refreshes: window.refreshes,
                                                     now: performance.now() / 1000 }));
    const a = await sample();
    await new Promise((r) => setTimeout(r, 2000));
    const b = await sample();
    assert.equal(b.targetFrameRate, 60);
    // Never ahead of real time; behind only by steps longer than the longest one counted (0.1 s).
    const clock = b.unscaledTime - a.unscaledTime, real = b.now - a.now;
    assert.ok(clock < real + 0.05 && clock > 0.75 * real, `the clock ran ${clock} s in ${real} s`);
    return { steps: b.frame - a.frame, refreshes: b.refreshes - a.refreshes, seconds: real };
  } finally {
    await game.context.close();
  }
}

test('the game steps at most 60 times a second, at every refresh of a 60 Hz display', async (t) => {
  const slow = await stepsAndRefreshes(1), fast = await stepsAndRefreshes(16);
  t.diagnostic(`60 Hz: ${JSON.stringify(slow)}; 960 Hz: ${JSON.stringify(fast)}`);
  assert.ok(slow.steps >= 0.92 * slow.refreshes && slow.steps / slow.seconds < 63, JSON.stringify(slow));
  assert.ok(fast.refreshes / fast.seconds > 70, `the display was not fast: ${JSON.stringify(fast)}`);
  assert.ok(fast.steps / fast.seconds < 63, JSON.stringify(fast));
  const browserFrames = fast.refreshes / 16;
  assert.ok(fast.steps >= 0.92 * Math.min(browserFrames, 60 * fast.seconds), JSON.stringify(fast));
});

test('the clock stops while the page is hidden and resumes without a jump; sound stops and comes back', async () => {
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
    await setHidden(true);
    const hidden = await game.stats();
    await h.until(() => game.page.evaluate(() => window.zuno.audioState() === 'suspended'), 'sound to stop');
    await new Promise((r) => setTimeout(r, 1000));
    assert.ok((await game.stats()).unscaledTime - hidden.unscaledTime < 0.05, 'the clock ran while hidden');
    const shownAt = Date.now();
    await setHidden(false);
    await h.until(() => game.page.evaluate(() => window.zuno.audioState() === 'running'), 'sound to come back');
    await h.until(async () => (await game.stats()).frame > hidden.frame + 5, 'frames to go on');
    const ran = (await game.stats()).unscaledTime - hidden.unscaledTime, shown = (Date.now() - shownAt) / 1000;
    assert.ok(ran < shown + 0.05, `the clock jumped: ${ran} s in ${shown} s shown`);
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
        viewport: document.querySelector('meta[name=viewport]').content,
      };
    });
    assert.equal(page.turn, 'flex');
    assert.deepEqual(page.touchAction, ['none', 'none', 'none']);
    assert.equal(page.overscroll, 'none');
    assert.equal(page.select, 'none');
    assert.equal(page.touchmove, true);
    assert.equal(page.contextmenu, true);
    // The page may be zoomed (a reader may need it); the game's own touch handling keeps a
    // pinch or a swipe on it from zooming or moving the page. (The same fingers zoom a plain
    // page with this viewport to three times and scroll it.)
    assert.doesNotMatch(page.viewport, /user-scalable|maximum-scale|minimum-scale/);
    const cdp = await phone.context.newCDPSession(phone.page);
    const fingers = async (at) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
      for (let k = 1; k <= 10; ++k) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k) });
        await new Promise((r) => setTimeout(r, 16));
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    await fingers((k) => [{ x: 180 - 8 * k, y: 400, id: 1 }, { x: 210 + 8 * k, y: 400, id: 2 }]);   // a pinch
    await fingers((k) => [{ x: 195 - 10 * k, y: 700 - 40 * k, id: 1 }]);                              // a swipe
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(await phone.page.evaluate(() => [window.visualViewport.scale, window.scrollX, window.scrollY,
                                                      window.visualViewport.offsetTop]), [1, 0, 0, 0]);
    await phone.shot('5-turn-the-phone.png');
    // Turned: the scene fills the whole screen, the frame's height and more than its width.
    await phone.page.setViewportSize({ width: 844, height: 390 });
    assert.equal(await phone.page.evaluate(() => getComputedStyle(document.querySelector('#turn')).display), 'none');
    await h.until(async () => (await phone.stats()).time > 4, 'the opening to end');
    const picture = await h.pictureStats(phone.page, await phone.shot('6-turned.png'));
    assert.ok(picture.left <= 1 && picture.right >= picture.width - 2,
              `the scene spans ${picture.left} to ${picture.right} of ${picture.width}: bars at the sides`);
  } finally {
    await phone.context.close();
  }
});

test('the page tells a screen reader the game\'s name, its language and how it is played', async () => {
  const game = await h.openPage(browser, pageAddress, withCatalog());
  try {
    await game.waitFor('scene', { name: 'Title' });
    const cdp = await game.context.newCDPSession(game.page);
    const { root } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#screen' });
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    const canvas = nodes.find((n) => !n.ignored);
    assert.equal(canvas.role.value, 'application');
    assert.match(canvas.name.value, /^Zuno\b/);
    assert.match(canvas.description.value, /touch.*one switch.*keyboard/);
    const page = await game.page.evaluate(() => ({
      lang: document.documentElement.lang, title: document.title,
      description: document.querySelector('meta[name=description]').content,
    }));
    assert.equal(page.lang, 'en');
    assert.match(page.title, /^Zuno\b/);
    assert.match(page.description, /Zuno/);
  } finally {
    await game.context.close();
  }
});

test('the browser\'s wish for reduced motion is taken: the curtain crossfades, and a change is heard', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, reducedMotion: 'reduce' });
  const game = await h.openPage(browser, pageAddress, withCatalog(), { context });
  try {
    await game.waitFor('log', { text: 'reduced motion: the browser asks for it' });
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    await game.tap('#IntroScreen.OnPlayBtn');
    // The curtain closes over 3 s standing over the screen, fading in instead of sliding.
    await h.until(async () => (await game.where('/Curtain/Picture')).visible, 'the curtain to close');
    const places = [];
    for (let k = 0; k < 5; ++k) {
      places.push((await game.where('/Curtain/Picture')).x);
      await new Promise((r) => setTimeout(r, 300));
    }
    assert.deepEqual(places, [960, 960, 960, 960, 960]);
    await game.page.emulateMedia({ reducedMotion: 'no-preference' });
    await game.waitFor('log', { text: 'reduced motion: the browser no longer asks for it' });
    assert.deepEqual(game.errors, []);
  } finally {
    await context.close();
  }
});
