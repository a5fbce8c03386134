// Every room of the house's list is reached in the browser through its door: the house opens
// (and looks around once), Zuno walks to the door's half, the door is touched, and the room's
// scene starts once its content pack is in, with no error. Screenshots go to
// build-web/test-shots.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const served = h.servedPage();

test("every room of the house's list opens through its door", async () => {
  const rooms = h.houseRooms();
  assert.ok(rooms.length > 0, "no rooms in the house's list");
  const game = await h.openPage(served.browser, served.pageAddress, `&scene=${encodeURIComponent('Main Menu')}`,
                                { touch: true });
  try {
    for (const room of rooms) {
      if (room.door > 0) {   // the house afresh, in the same tab
        game.trace.length = 0;
        await game.page.goto(`${served.pageAddress}/?trace=1&scene=${encodeURIComponent('Main Menu')}`);
        await h.until(() => game.page.evaluate(() => window.zuno && window.zuno.firstFrameMs), 'the first frame');
      }
      await game.waitFor('scene', { name: 'Main Menu' }, 15000);
      await h.until(async () => (await game.stats()).time > 5.7, 'the first look to end', 15000);
      if (room.half === 'Right') {
        await game.tap('#MainMenu.OnRightArrow');
        const walked = (await game.stats()).time;
        await h.until(async () => (await game.stats()).time > walked + 3.2, 'the walk to the right half');
      }
      await game.tap(`#MainMenu.OnDoorSelect(${room.door})`);
      await game.waitFor('scene', { name: room.scene }, 15000);
      await game.shot(`doors-${room.door}-${room.folder}.png`);
      assert.ok(!game.has('error'), `${room.scene}: ${JSON.stringify(game.trace.filter((l) => l.ev === 'error'))}`);
    }
    assert.deepEqual(game.errors, []);
  } finally {
    await game.context.close();
  }
});
