// The kitchen in headless Chromium, played by touch: the sink opens the dish-washing game, a
// finger scrubs the plate over its five foam spots (one scrub sound each), and a touch on the
// tap rinses it. Screenshots go to build-web/test-shots.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();

// Logical screen points (y up): the sponge where a dish arrives, and the plate's foam spots
// at the washing place, in a path round the plate.
const sponge = { x: 1380, y: 290 };
const spots = [{ x: 760, y: 455 }, { x: 565, y: 313 }, { x: 640, y: 84 }, { x: 880, y: 84 }, { x: 955, y: 313 }];

test('a finger scrubs a dish clean and a touch on the tap rinses it', async () => {
  const viewport = { width: 1280, height: 720 };
  const game = await h.openPage(served.browser, served.pageAddress, `&scene=${encodeURIComponent(h.roomScene('kitchen'))}`, { viewport, touch: true });
  const scrubs = () => game.trace.filter((l) => l.ev === 'sound' && /^kitchen\/scrub/.test(l.clip)).length;
  try {
    await game.waitFor('scene', { name: h.roomScene('kitchen') });
    await h.until(async () => (await game.stats()).time > 1.2, 'the kitchen curtain to open');
    await game.tap('#CookingGameManager.StartWashingGame');
    const started = (await game.stats()).time;
    // The curtain both ways (2 s), the plate slides in (1 s), the sponge fades in (0.5 s).
    await h.until(async () => (await game.stats()).time > started + 3.7, 'the sponge to be ready', 20000);
    await game.shot('kitchen-1-plate.png');

    const cdp = await game.context.newCDPSession(game.page);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
                                        { type, touchPoints: p ? [{ ...game.toPage(p), id: 1 }] : [] });
    await touch('touchStart', sponge);
    let at = sponge;
    for (const spot of spots) {
      for (let i = 1; i <= 12; ++i)
        await touch('touchMove', { x: at.x + (spot.x - at.x) * i / 12, y: at.y + (spot.y - at.y) * i / 12 });
      at = spot;
    }
    await h.until(() => scrubs() >= spots.length, 'a scrub sound for every spot');
    await game.shot('kitchen-2-foam.png');
    await touch('touchEnd');
    assert.equal(scrubs(), spots.length, 'one scrub sound for each spot');

    // The sponge fades and the plate rises to the tap (1 s); then the tap takes a touch.
    const scrubbed = (await game.stats()).time;
    await h.until(async () => (await game.stats()).time > scrubbed + 1.2, 'the plate at the tap');
    await game.tap('@WashDishGameManager.waterTap');
    await game.waitFor('sound', { clip: 'kitchen/water' });
    await game.waitFor('sound', { clip: 'kitchen/clean' }, 10000);
    await game.shot('kitchen-3-clean.png');
    assert.deepEqual(game.errors, []);
    assert.equal(game.trace.filter((l) => l.ev === 'error').length, 0);
  } finally {
    await game.context.close();
  }
});
