// The grown-ups' part in headless Chromium, by touch: a store page stays closed after a wrong
// answer at the parental gate, which then shows its lock and asks nothing, and after its back
// button; the corner opens behind the gate,
// and what it sets is kept in local storage, so that after a reload the kitchen's tidying is
// played by two taps; a broken storage means the defaults (the gate on) and one error line.
// Screenshots go to build-web/test-shots.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();
let catalog;
before(async () => { catalog = await h.startCatalog(); });
after(() => { if (catalog) catalog.process.kill(); });

const stored = (game) => game.page.evaluate(() => window.localStorage.getItem('zuno.settings'));

// Loads another page address in the same tab (and so the same local storage), with a fresh trace.
async function reload(game, query) {
  game.trace.length = 0;
  game.answered = 0;
  await game.page.goto(`${served.pageAddress}/?trace=1${query}`);
  await h.until(() => game.page.evaluate(() => window.zuno && window.zuno.firstFrameMs), 'the first frame');
}

test('the gate keeps the store page closed after a wrong answer and after its back button', async () => {
  const game = await h.openPage(served.browser, served.pageAddress, `&catalog=${encodeURIComponent(catalog.address)}`,
                                { touch: true });
  try {
    await game.waitFor('http', { url: /\/container\/game\/download\// });
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    let tabs = 0;
    game.context.on('page', () => { tabs += 1; });
    await game.tap('@IntroScreen.gameIcons[1]');
    await game.waitFor('gate', { action: 'ask', for: 'store' });
    await game.shot('grownups-1-gate.png');
    await game.answerGate(false);
    await game.waitFor('gate', { action: 'wrong' });
    await game.waitFor('gate', { action: 'locked', seconds: 15 });
    // Locked, the gate shows its lock instead of a question; its back button still closes it.
    await h.until(async () => (await game.where('/Gate/Panel/Card/Lock')).visible, 'the lock to show');
    await game.shot('grownups-1-locked.png');
    await game.tap('#ParentalGate.OnBack');
    await game.waitFor('gate', { action: 'back' });
    await h.until(async () => !(await game.where('/Gate/Panel')).active, 'the gate to close');
    const locked = game.trace.filter((l) => l.ev === 'gate' && l.action === 'locked').length;
    await game.tap('@IntroScreen.gameIcons[1]');
    await h.until(() => game.trace.filter((l) => l.ev === 'gate' && l.action === 'locked').length > locked,
                  'the locked gate to be asked');
    assert.equal(game.trace.filter((l) => l.ev === 'gate' && l.action === 'ask').length, 1);   // it asks nothing
    await game.tap('#ParentalGate.OnBack');
    await h.until(() => game.trace.filter((l) => l.ev === 'gate' && l.action === 'back').length === 2, 'the back button');
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(tabs, 0);
    assert.equal(game.trace.filter((l) => l.ev === 'url').length, 0);
    assert.equal(game.trace.filter((l) => l.ev === 'log' && l.text === '1').length, 2);   // each tap logged
    const kept = JSON.parse(await stored(game));
    assert.equal(kept.gateMisses, 1);   // the lock is kept with the settings
    assert.ok(kept.gateLockSeconds > 0 && kept.gateLockSeconds <= 15);
  } finally {
    await game.context.close();
  }
});

test('the corner keeps its switches in local storage: after a reload the kitchen is tidied by taps', async () => {
  const game = await h.openPage(served.browser, served.pageAddress, '&catalog=http://127.0.0.1:9', { touch: true });
  try {
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    await game.tap('/Canvas/CornerButton');
    await game.answerGate();
    await game.waitFor('gate', { action: 'right', for: 'corner' });
    await game.tap('#GrownUpsCorner.Toggle(4)');    // tap to place on
    await game.tap('#GrownUpsCorner.SetTimer(1)');  // ten minutes
    await h.until(async () => JSON.parse(await stored(game) || '{}').playMinutes === 10, 'the settings to be kept');
    await game.shot('grownups-2-corner.png');
    await game.tap('#GrownUpsCorner.Close');
    assert.deepEqual(JSON.parse(await stored(game)),
                     { music: true, sounds: true, vibration: true, gate: true, tapToPlace: true, playMinutes: 10,
                       asleep: false, moreTimeGiven: false, catalog: true, gateMisses: 0, gateLockSeconds: 0,
                       scan: 'off', reducedMotion: false });

    await reload(game, `&scene=${encodeURIComponent(h.roomScene('kitchen'))}`);
    await game.waitFor('scene', { name: h.roomScene('kitchen') });
    await h.until(async () => (await game.stats()).time > 1.2, 'the kitchen curtain to open');
    await game.tap('#CookingGameManager.StartCleanGame');
    const started = (await game.stats()).time;
    await h.until(async () => (await game.stats()).time > started + 2.1, 'the tidying to start');
    for (let i = 0; i < 2; ++i) {
      await game.tap(`@CleaningGame.dragables[${i}]`);
      if (i === 0) await game.shot('grownups-3-lifted.png');
      await game.tap('@CleaningGame.dropTarget');
      await h.until(() => game.trace.filter((l) => l.ev === 'sound' && l.clip === 'kitchen/drop').length > i,
                    `drop ${i + 1} in the bin`);
    }
    assert.equal(game.trace.filter((l) => l.ev === 'error').length, 0);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});

test('broken settings in local storage mean the defaults, with one error line', async () => {
  const game = await h.openPage(served.browser, served.pageAddress, '&catalog=http://127.0.0.1:9');
  try {
    await game.page.evaluate(() => window.localStorage.setItem('zuno.settings', '{"gate": fal'));
    await reload(game, '&catalog=http://127.0.0.1:9');
    await game.waitFor('error', { text: /^settings: local storage is not valid JSON; playing with the default settings/ });
    await h.until(async () => (await game.stats()).time > 3.6, 'the opening to end');
    await game.tap('/Canvas/CornerButton');
    await game.waitFor('gate', { action: 'ask', for: 'corner' });   // the gate is on again
    assert.equal(game.trace.filter((l) => l.ev === 'error').length, 1);
  } finally {
    await game.context.close();
  }
});
