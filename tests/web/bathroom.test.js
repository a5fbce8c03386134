// The bathroom in headless Chromium, played by touch on a tablet: the toilet, the flush and
// the basin are tapped, then the hands are washed: one finger rubs the soap over every bubble
// until the water runs, then the towel over every drop until the drying's jingle. Screenshots
// go to build-web/test-shots.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();

const panel = '/Panels/HandWashing';
const jingle = /^bathroom\/done-/;

test('the hands are washed by touch: the soap over every bubble, the towel over every drop', async () => {
  const viewport = { width: 1024, height: 768 };
  const game = await h.openPage(served.browser, served.pageAddress, `&scene=${encodeURIComponent(h.roomScene('bathroom'))}`, { viewport, touch: true });
  const cdp = await game.context.newCDPSession(game.page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const count = (fields) => game.trace.filter((l) => l.ev === 'sound' &&
    Object.entries(fields).every(([k, v]) => (v instanceof RegExp ? v.test(String(l[k])) : l[k] === v))).length;

  // One finger on the tool, then along every spot in turn in small steps, rubbing a little at each.
  async function rub(tool, spots) {
    const start = game.toPage(await game.where(tool));
    const stops = [];
    for (const s of spots) stops.push(game.toPage(await game.where(s)));
    let at = start;
    await touch('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
    for (const to of stops) {
      const steps = Math.max(3, Math.ceil(Math.hypot(to.x - at.x, to.y - at.y) / 14));
      for (let i = 1; i <= steps; ++i) {
        await touch('touchMove', [{ x: at.x + (to.x - at.x) * i / steps, y: at.y + (to.y - at.y) * i / steps, id: 1 }]);
      }
      for (let i = 0; i < 2; ++i) {   // a little to and fro on the spot
        await touch('touchMove', [{ x: to.x + (i % 2 ? -6 : 6), y: to.y, id: 1 }]);
        await pause(16);
      }
      at = to;
    }
    await touch('touchEnd', []);
  }

  try {
    await game.waitFor('scene', { name: h.roomScene('bathroom') });
    await h.until(async () => (await game.stats()).time > 1.2, 'the curtain to open');
    await game.tap('#PersonnalHygieneManager.ClickToilet');
    await game.waitFor('anim', { node: '/Zuno/Back', param: 'Toilet', value: true }, 5000);
    await h.until(async () => (await game.where('/Panels/Flush')).visible, 'the flush close-up', 8000);
    await game.shot('bathroom-1-flush.png');
    await game.tap('#PersonnalHygieneManager.FlushToilet');
    await game.waitFor('sound', { clip: 'bathroom/flush' }, 3000);
    await h.until(async () => !(await game.where('/Panels/Flush')).visible, 'the flush close-up to close', 5000);
    await h.until(async () => (await game.where('/Zuno/PopUp/Basin')).visible, 'the basin to be offered', 5000);
    await game.tap('#PersonnalHygieneManager.ClickBasin');
    await game.waitFor('anim', { node: '/Zuno/Back', param: 'Toilet', value: false }, 6000);
    // 1 s, then the curtain changes to the hand washing: it is open 2 s later.
    const turned = game.has('anim', { node: '/Zuno/Back', param: 'Toilet', value: false });
    await h.until(async () => (await game.stats()).unscaledTime > turned.t + 3.1, 'the hand washing', 8000);
    await game.shot('bathroom-2-hand-washing.png');

    const bubbles = Array.from({ length: 12 }, (_, i) => `${panel}/Bubbles/Bubble${i}`);
    await rub(`${panel}/Soap`, bubbles);
    await game.waitFor('sound', { clip: 'bathroom/water' }, 3000);
    assert.ok(count({ clip: 'bathroom/soap', kind: 'play' }) >= 1, 'the soap was not heard');
    await game.shot('bathroom-3-rinse.png');
    await h.until(async () => (await game.where(`${panel}/Towel`)).visible, 'the towel', 5000);
    await pause(1100);   // the drops grow for 1 s

    const drops = Array.from({ length: 6 }, (_, i) => `${panel}/Drops/Drop${i}`);
    const before = count({ clip: jingle });
    await rub(`${panel}/Towel`, drops);
    await h.until(() => count({ clip: jingle }) > before, 'the drying to end', 3000);
    assert.equal(count({ clip: jingle }), 3);   // the flush, the rinse, the drying
    assert.ok(count({ clip: 'bathroom/towel', kind: 'play' }) >= 1, 'the towel was not heard');
    await game.shot('bathroom-4-dried.png');
    assert.deepEqual(game.trace.filter((l) => l.ev === 'error'), []);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});
