// The dressing room in headless Chromium on a phone, played by touch: the wardrobe is
// tapped, an outfit, socks and shoes are dragged onto Zuno with a finger (each drop makes him
// laugh), the next button leads on, and after his walk out the house loads. Screenshots of
// the dressed Zuno go to build-web/test-shots.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();

test('Zuno is dressed by touch and walks out to the house', async () => {
  const game = await h.openPage(served.browser, served.pageAddress, `&scene=${encodeURIComponent(h.roomScene('dressing'))}`,
                                { viewport: { width: 844, height: 390 }, scale: 2, touch: true });
  try {
    await game.waitFor('scene', { name: h.roomScene('dressing') });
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
      await game.drag(`@ClothManager.${item}`, '@ClothManager.zunoTransform');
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
