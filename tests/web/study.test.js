// The study room in headless Chromium on a phone held sideways: the backpack game played by
// touch to its end. A distractor dragged onto a slot snaps back; each needed thing dragged
// onto its own slot is packed; the fifth ends the game and the room comes back.
// Screenshots go to build-web/test-shots.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();

// A finger put down on one runner target, moved in small steps over a few frames, lifted on another.
async function drag(game, cdp, from, to) {
  const a = game.toPage(await game.where(from)), b = game.toPage(await game.where(to));
  const point = (t) => [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let k = 1; k <= 8; ++k) {
    await new Promise((r) => setTimeout(r, 25));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(k / 8) });
  }
  await new Promise((r) => setTimeout(r, 40));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const drops = (game) => game.trace.filter((l) => l.ev === 'sound' && l.clip === 'study/drop').length;

test('the backpack game played by touch to its end', async () => {
  const game = await h.openPage(served.browser, served.pageAddress, `&scene=${encodeURIComponent(h.roomScene('study'))}`,
                                { viewport: { width: 844, height: 390 }, scale: 2, touch: true });
  try {
    await game.waitFor('scene', { name: h.roomScene('study') });
    await h.until(async () => (await game.stats()).time > 1.2, 'the room to open');
    await game.tap('#StudyingGameManager.StartBackPackGame');
    await game.waitFor('sound', { clip: 'click', source: '/StudyingGameManager' });
    const opened = (await game.stats()).time;
    await h.until(async () => (await game.stats()).time > opened + 2.8, 'the backpack to open');
    await game.shot('study-1-backpack.png');
    const cdp = await game.context.newCDPSession(game.page);

    await drag(game, cdp, '@BackpackGame.curDragables[5]', '@BackpackGame.neededItems[0]');   // a distractor
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(drops(game), 0, 'a distractor was packed');
    for (let i = 0; i < 5; ++i) {
      await drag(game, cdp, `@BackpackGame.curDragables[${i}]`, `@BackpackGame.neededItems[${i}]`);
      await h.until(() => drops(game) === i + 1, `thing ${i} to be packed`, 5000);
    }
    await game.waitFor('log', { text: 'BackpackGame Ended!' });
    await game.waitFor('sound', { clip: 'success', source: '/StudyingGameManager' }, 5000);
    await game.shot('study-2-packed.png');
    // 2.25 s after the end the click, then the curtain closes and the room opens again.
    await h.until(() => game.trace.filter((l) => l.ev === 'sound' && l.clip === 'click').length === 2, 'the leave', 8000);
    const left = (await game.stats()).time;
    await h.until(async () => (await game.stats()).time > left + 2.2, 'the room to come back', 8000);
    assert.equal(game.trace.filter((l) => l.ev === 'log' && l.text === 'BackpackGame Ended!').length, 1);
    assert.deepEqual(game.trace.filter((l) => l.ev === 'error'), []);
    assert.deepEqual(game.errors, []);
    await game.shot('study-3-room.png');
  } finally {
    await game.context.close();
  }
});
