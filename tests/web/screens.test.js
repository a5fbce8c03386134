// Screens of every shape and a hidden page, in headless Chromium: a phone on its side (19.5:9)
// and a tablet (4:3) are filled to their edges by the title and the house, with Play where a
// finger finds it; and a page hidden in the middle of a drag in the dressing room lets the
// outfit go where the finger was, holds the clock, and goes on when it is shown again.
// Screenshots go to build-web/test-shots.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();

// Fakes the page's visibility, as a browser does when its tab is left or the phone locked.
const setHidden = (game, hidden) => game.page.evaluate((value) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// Resolves after `n` of the page's display refreshes (the frame loop's own pace).
const refreshes = (game, n) => game.page.evaluate((count) => new Promise((resolve) => {
  const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
  next(count);
}), n);

async function assertFilled(game, name) {
  const picture = await h.pictureStats(game.page, await game.shot(name));
  assert.ok(picture.left <= 1 && picture.right >= picture.width - 2 && picture.top <= 1 && picture.bottom >= picture.height - 2,
            `${name}: the scene spans x ${picture.left}..${picture.right} of ${picture.width}, ` +
            `y ${picture.top}..${picture.bottom} of ${picture.height}: bars at the edges`);
}

for (const [shape, viewport, scale] of [['19.5:9', { width: 844, height: 390 }, 2], ['4:3', { width: 1024, height: 768 }, 1]]) {
  test(`a ${shape} screen is filled to its edges by the title and the house`, async () => {
    const game = await h.openPage(served.browser, served.pageAddress, '', { viewport, scale, touch: true });
    try {
      await game.waitFor('scene', { name: 'Title' });
      await h.until(async () => (await game.stats()).time > 4, 'the opening to end');
      await assertFilled(game, `screens-${shape.replace(':', 'x')}-title.png`);
      await game.tap('#IntroScreen.OnPlayBtn');
      await game.waitFor('scene', { name: 'Main Menu' }, 10000);
      const shown = game.has('scene', { name: 'Main Menu' });
      await h.until(async () => (await game.stats()).unscaledTime > shown.t + 2.2, 'the house to open');
      await assertFilled(game, `screens-${shape.replace(':', 'x')}-house.png`);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  });
}

test('a page hidden mid-drag lets the outfit go where the finger was and holds the game until it is shown', async () => {
  const game = await h.openPage(served.browser, served.pageAddress, `&scene=${encodeURIComponent(h.roomScene('dressing'))}`,
                                { viewport: { width: 844, height: 390 }, scale: 2, touch: true });
  try {
    await game.waitFor('scene', { name: h.roomScene('dressing') });
    await game.waitFor('anim', { param: 'isWalking', value: false }, 10000);   // he has arrived
    await game.tap('@ClothManager.wardrobeTransform');
    const opened = (await game.stats()).time;
    await h.until(async () => (await game.stats()).time > opened + 2.9, 'the outfits to slide in');

    const laughs = () => game.trace.filter((l) => l.ev === 'sound' && l.clip === 'laugh').length;
    const from = game.toPage(await game.where('@ClothManager.dragableOutfits[0]'));
    const to = game.toPage(await game.where('@ClothManager.zunoTransform'));
    const cdp = await game.context.newCDPSession(game.page);
    const touch = (type, at) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ ...at, id: 1 }] : [] });
    await touch('touchStart', from);
    for (let k = 1; k <= 8; ++k) {
      await touch('touchMove', { x: from.x + (to.x - from.x) * k / 8, y: from.y + (to.y - from.y) * k / 8 });
      await refreshes(game, 2);
    }
    const before = laughs();
    await setHidden(game, true);   // the finger is still on Zuno
    await game.waitFor('pause', {});
    await h.until(() => laughs() === before + 1, 'the outfit to be dropped on Zuno');
    const held = await game.stats();
    await refreshes(game, 20);   // the page still refreshes; the game takes no step
    assert.equal((await game.stats()).time, held.time, 'the clock ran while hidden');
    assert.equal((await game.stats()).frame, held.frame);

    await setHidden(game, false);
    await game.waitFor('resume', {});
    await touch('touchEnd', null);   // the finger lifted after the return: nothing more
    await h.until(async () => (await game.stats()).time > held.time + 1, 'the game to go on');
    assert.equal(laughs(), before + 1);
    assert.equal(game.trace.filter((l) => l.ev === 'pause').length, 1);
    await game.shot('screens-hidden-mid-drag.png');
    assert.deepEqual(game.trace.filter((l) => l.ev === 'error'), []);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});
