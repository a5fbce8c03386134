// The dressing room in headless Chromium on a phone, played by touch: the wardrobe is
// tapped, an outfit, socks and shoes are dragged onto Zuno with a finger (each drop makes him
// laugh), the next button leads on, and after his walk out the house loads. Screenshots of
// the dressed Zuno go to build-web/test-shots.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let server, browser, pageAddress;

before(async () => {
  assert.ok(fs.existsSync(path.join(h.site, 'zuno.js')), `no web build in ${h.site}: run scripts/web.sh`);
  server = await h.serveStatic(h.site);
  pageAddress = `http://127.0.0.1:${server.address().port}`;
  browser = await h.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A finger put down on one runner target, moved to another over a few frames, and lifted.
async function dragByTouch(game, cdp, from, to) {
  const a = game.toPage(await h.until(async () => { const w = await game.where(from); return w.visible && w; }, from));
  const b = game.toPage(await game.where(to));
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
  const steps = 8;
  for (let i = 1; i <= steps; ++i) {
    await pause(30);   // each move in a frame of its own
    await touch('touchMove', [{ x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps, id: 1 }]);
  }
  await pause(30);
  await touch('touchEnd', []);
}

test('Zuno is dressed by touch and walks out to the house', async () => {
  const game = await h.openPage(browser, pageAddress, `&scene=${encodeURIComponent('Dressing Room')}`,
                                { viewport: { width: 844, height: 390 }, scale: 2, touch: true });
  try {
    const cdp = await game.context.newCDPSession(game.page);
    await game.waitFor('scene', { name: 'Dressing Room' });
    await game.waitFor('anim', { param: 'isWalking', value: false }, 10000);   // he has arrived
    const laughs = () => game.trace.filter((l) => l.ev === 'sound' && l.clip === 'laugh').length;
    const clock = async () => (await game.stats()).time;

    await game.tap('@ClothManager.wardrobeTransform');
    await game.waitFor('sound', { clip: 'click' });
    const opened = await clock();
    await h.until(async () => (await clock()) > opened + 2.9, 'the outfits to slide in');

    const stages = [['dragableOutfits[1]', 'outfit'], ['dragableSocks[0]', 'socks'], ['dragableShoes[1]', 'shoes']];
    for (const [item, name] of stages) {
      const before = laughs();
      await dragByTouch(game, cdp, `@ClothManager.${item}`, '@ClothManager.zunoTransform');
      await h.until(() => laughs() === before + 1, `a laugh for the ${name}`);
      await game.shot(`dressing-${name}.png`);
      await game.tap('@ClothManager.nextBtn');
      const next = await clock();
      await h.until(async () => (await clock()) > next + 0.9, `the stage after the ${name}`);
    }
    await game.waitFor('sound', { clip: 'dressing/all-dressed' });
    await game.waitFor('scene', { name: 'Main Menu' }, 10000);
    assert.equal(game.trace.filter((l) => l.ev === 'anim' && l.trigger === 'Laugh').length, 3);
    assert.deepEqual(game.trace.filter((l) => l.ev === 'error'), []);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});
