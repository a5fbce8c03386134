// Played without dragging, in headless Chromium: every rubbing game by single taps (tap to
// place on: the bathroom's soap, towel and brush, the kitchen's pad), the kitchen's tidying
// by the keyboard alone from the house (Tab until the highlight is on the place wanted,
// Enter, Escape home), and the house by one switch (scanning fast, a click anywhere while the
// highlight is on the door). Screenshots (the highlight at phone size among them) go to
// build-web/test-shots.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Opens the page with these grown-ups' settings in local storage.
const withSettings = (settings, query, options = {}) => h.openPage(served.browser, served.pageAddress, query, {
  ...options,
  before: (page) => page.addInitScript((s) => window.localStorage.setItem('zuno.settings', s), JSON.stringify(settings)),
});

const lastFocus = (game) => [...game.trace].reverse().find((l) => l.ev === 'focus');
const sounds = (game, clip) => game.trace.filter((l) => l.ev === 'sound' && clip.test(String(l.clip))).length;

test('every rubbing game is played by taps: a tap lifts the tool, each tap on a spot rubs it', async () => {
  const viewport = { width: 1024, height: 768 };
  const bath = await withSettings({ tapToPlace: true }, `&scene=${encodeURIComponent(h.roomScene('bathroom'))}`,
                                  { viewport, touch: true });
  const tapAt = async (game, target, times = 1) => {
    const p = game.toPage(await game.where(target));
    for (let i = 0; i < times; ++i) {
      await game.page.touchscreen.tap(p.x, p.y);
      await pause(times > 1 ? 320 : 60);   // a tap gives a spot 0.3 s of contact
    }
  };
  try {
    await bath.waitFor('scene', { name: h.roomScene('bathroom') });
    await h.until(async () => (await bath.stats()).time > 1.2, 'the curtain to open');
    await bath.tap('#PersonnalHygieneManager.ClickToilet');
    await h.until(async () => (await bath.where('/Panels/Flush')).visible, 'the flush close-up', 9000);
    await bath.tap('#PersonnalHygieneManager.FlushToilet');
    await h.until(async () => (await bath.where('/Zuno/PopUp/Basin')).visible, 'the basin to be offered', 6000);
    await bath.tap('#PersonnalHygieneManager.ClickBasin');
    await h.until(async () => (await bath.where('/Panels/HandWashing/Soap')).visible, 'the hand washing', 9000);
    await pause(2200);   // the curtain opens on it
    await tapAt(bath, '/Panels/HandWashing/Soap');
    for (let i = 0; i < 12; ++i) await tapAt(bath, `/Panels/HandWashing/Bubbles/Bubble${i}`);
    await bath.waitFor('sound', { clip: 'bathroom/water' }, 3000);
    await h.until(async () => (await bath.where('/Panels/HandWashing/Towel')).visible, 'the towel', 6000);
    await pause(1100);   // the drops grow
    await tapAt(bath, '/Panels/HandWashing/Towel');
    for (let i = 0; i < 6; ++i) await tapAt(bath, `/Panels/HandWashing/Drops/Drop${i}`);
    await h.until(() => sounds(bath, /^bathroom\/done-/) >= 3, 'the drying to end', 3000);
    await h.until(async () => (await bath.where('/Panels/Phase2/Brush')).visible, 'the brushing', 6000);
    await pause(2200);
    await tapAt(bath, '/Panels/Phase2/Brush');
    await bath.shot('access-1-brush-lifted.png');
    for (let i = 0; i < 4; ++i) await tapAt(bath, `/Panels/Phase2/Dirt${i}`, 4);
    await h.until(() => sounds(bath, /^bathroom\/done-/) >= 4, 'the brushing to end', 3000);
    assert.ok(sounds(bath, /^bathroom\/(soap|towel|brush)$/) >= 3, 'the rubbing was not heard');
    assert.deepEqual(bath.trace.filter((l) => l.ev === 'error'), []);
    assert.deepEqual(bath.errors, []);
  } finally {
    await bath.context.close();
  }

  const kitchen = await withSettings({ tapToPlace: true }, `&scene=${encodeURIComponent(h.roomScene('kitchen'))}`,
                                     { viewport, touch: true });
  try {
    await kitchen.waitFor('scene', { name: h.roomScene('kitchen') });
    await h.until(async () => (await kitchen.stats()).time > 1.2, 'the curtain to open');
    await kitchen.tap('#CookingGameManager.StartWashingGame');
    await h.until(async () => (await kitchen.stats()).time > 5.2, 'the plate and the pad');
    await tapAt(kitchen, '@WashDishGameManager.washingPad');
    // The plate's five foam spots (screen points of the kitchen's own script).
    for (const [x, y] of [[760, 455], [565, 313], [640, 84], [880, 84], [955, 313]]) {
      const p = kitchen.toPage({ x, y });
      await kitchen.page.touchscreen.tap(p.x, p.y);
      await pause(60);
    }
    await h.until(() => sounds(kitchen, /^kitchen\/scrub/) >= 5, 'five scrubs', 3000);
    assert.deepEqual(kitchen.trace.filter((l) => l.ev === 'error'), []);
  } finally {
    await kitchen.context.close();
  }
});

test('the kitchen is played by the keyboard alone and scanning moves the highlight by itself', async () => {
  const game = await h.openPage(served.browser, served.pageAddress, '&scene=Main%20Menu', { viewport: { width: 1170, height: 540 } });
  // Tab until the highlight is on `target`.
  const focusOn = async (target) => {
    for (let i = 0; i < 12 && (lastFocus(game) || {}).target !== target; ++i) {
      await game.page.keyboard.press('Tab');
      await pause(60);
    }
    assert.equal((lastFocus(game) || {}).target, target);
  };
  try {
    await h.until(async () => (await game.stats()).time > 5.7, 'the house and its first look');
    await focusOn('/House/Left/DoorKitchen');
    await game.shot('access-2-house-phone.png');   // 19.5:9
    await game.page.keyboard.press('Enter');
    await game.waitFor('scene', { name: h.roomScene('kitchen') }, 4000);
    // The highlight, shown since the house, comes back on the hub's first place.
    const marks = (prefix) => ((lastFocus(game) || {}).target || '').startsWith(prefix);
    await h.until(() => marks('/Main/'), 'the kitchen to open', 5000);
    await focusOn('/Main/Counter');
    await game.page.keyboard.press('Enter');
    await h.until(() => marks('/Cleaning/UI/Panel/'), 'the tidying game', 5000);
    await game.shot('access-3-tidying-phone.png');
    for (let i = 0; i < 5; ++i) {
      await game.page.keyboard.press('Enter');   // the first bit of mess left: lifted
      await h.until(() => (lastFocus(game) || {}).target === '/Cleaning/UI/Panel/Bin', 'the bin marked');
      await game.page.keyboard.press('Enter');   // into the bin
      await h.until(() => game.trace.filter((l) => l.ev === 'sound' && l.clip === 'kitchen/drop').length > i, 'the drop');
      await pause(80);
    }
    await game.waitFor('sound', { clip: 'success', kind: 'oneshot' }, 3000);
    await h.until(() => marks('/Main/'), 'the hub again', 8000);
    await game.page.keyboard.press('Escape');
    await h.until(() => game.trace.filter((l) => l.ev === 'scene' && l.name === 'Main Menu').length >= 1 &&
                         game.trace.filter((l) => l.ev === 'scene').length >= 2 &&
                         game.trace.filter((l) => l.ev === 'scene').slice(-1)[0].name === 'Main Menu', 'the house again', 5000);
    assert.deepEqual(game.trace.filter((l) => l.ev === 'error'), []);
  } finally {
    await game.context.close();
  }

  const scan = await withSettings({ scan: 'fast' }, '&scene=Main%20Menu');
  try {
    await h.until(async () => (await scan.stats()).time > 5.7, 'the house and its first look');
    await h.until(() => (lastFocus(scan) || {}).target === '/House/Left/DoorKitchen', 'the kitchen door marked', 5000);
    const marked = lastFocus(scan);
    await scan.page.mouse.click(960, 40);   // anywhere: the switch
    await scan.waitFor('scene', { name: h.roomScene('kitchen') }, 4000);
    const moves = scan.trace.filter((l) => l.ev === 'focus' && l.t < marked.t).slice(-3);
    assert.ok(moves.length === 3 && moves[2].t - moves[1].t > 0.9 && moves[2].t - moves[1].t < 1.1,
              `the highlight moves on once a second: ${JSON.stringify(moves)}`);
  } finally {
    await scan.context.close();
  }
});
